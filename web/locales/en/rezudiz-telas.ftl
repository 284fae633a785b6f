# Screen-only strings for Ulvane Trasmov (React). Engine strings (categories, errors, file names) live in rezudiz.ftl.
# Language: English (US).

## Top bar and window
tb-seguranca = Nothing is deleted from the old PC · nothing is replaced on the new PC · nothing goes to the internet
tb-tema = Light/dark theme
tb-idioma = Language
win-minimizar = Minimize
win-maximizar = Maximize
win-fechar = Close

## Category notes
cat-explica-email = Outlook data files (.pst) outside Documents. They go to Documents\Outlook Files on the new PC. Close Outlook first.
cat-explica-favoritos = From Chrome, Edge and Brave, in a file any browser can import. Nothing is written inside the new browser.
cat-explica-programas = Programs cannot be copied (they depend on installation and activation). The list goes, and on the new PC we show what is left to reinstall.

## Errors (screens)
err-cancelado = Canceled. Nothing was deleted or replaced; what had already been copied stays in the folder.
err-nao-existe = We could not find: { $caminho }. Was the drive disconnected?
err-leitura = Could not read { $caminho } ({ $mensagem }).
err-leitura-sem-caminho = Could not read the file ({ $mensagem }).
err-gravacao = Could not write to { $caminho } ({ $mensagem }). Check that the drive has space and is not write-protected.
err-destino-dentro = That folder is inside one of the folders that will be copied. Choose an external drive, a USB stick or a network folder.
err-sem-espaco = Not enough space at the destination: the package needs { $precisa } and { $livre } is free. Use a bigger drive or move fewer categories.
err-pacote-invalido = This folder does not have a complete Ulvane Trasmov package ({ $motivo }). Choose the "Ulvane Trasmov - …" folder created on the old PC.
err-nada-escolhido = Check at least one category to move.

## Progress
and-progresso = { $feitos } of { $total } files · { $copiado } of { $tamanho }
and-preparando = Getting ready…
and-conferido = Every file is checked after it is copied. You can keep using the computer.
btn-cancelar = Cancel

## Start
inicio-h1 = Move your things from the old PC to the new one
inicio-lead = Documents, photos, music, videos, the Desktop, Outlook email and browser bookmarks, through an external drive, a USB stick or a network folder. Every file is checked and nothing is deleted or replaced.
op-antigo-t = This is the old computer
op-antigo-d = We will see what there is to move and build the move package on an external drive or network folder. Here the app only reads.
op-novo-t = This is the new computer
op-novo-d = Point to the package created on the old PC. We show what will happen before writing, and nothing that already exists here is replaced.
passo-1 = Step 1
passo-2 = Step 2
promise-le-t = Only reads the old PC
promise-le-d = Nothing is deleted or moved on the old computer.
promise-confere-t = Every file checked
promise-confere-d = We compare every copy with the original, on the way out and on the way in.
promise-substitui-t = Never replaces
promise-substitui-d = If a different file with the same name already exists, the old one arrives next to it, with "({ $marca })" in its name.
inicio-nota = Programs cannot be copied from one computer to another: we take the list of them, and on the new PC we show what is left to reinstall.
foot-inicio = Everything happens on your own computers.
btn-inicio = Start

## Old PC
dialog-destino = Choose the external drive, USB stick or network folder
antigo-h1 = What to move from this computer
antigo-lead = We measure your folders without opening or touching anything. Uncheck what you do not want to move.
medindo-h = Measuring your folders…
medindo-d = We only read the size of the files. Nothing is changed.
lbl-arquivos = { $n ->
    [one] { $qtd } file
   *[other] { $qtd } files
}
lbl-favoritos = { $n ->
    [one] bookmark
   *[other] bookmarks
}
lbl-programas = { $n ->
    [one] program
   *[other] programs
}
nuvem-aviso = { $n ->
    [one] { $qtd } file is only in the cloud (OneDrive) and is not in the package: it comes back by itself when you sign in to the same account on the new PC.
   *[other] { $qtd } files are only in the cloud (OneDrive) and are not in the package: they come back by themselves when you sign in to the same account on the new PC.
}
firefox-aviso = Firefox is installed. Its bookmarks come through Firefox Sync (sign in to the same account on the new PC) or through Bookmarks › Manage bookmarks › Export.
destino-h = Where the package goes
selecionado = Selected: { $tamanho }
destino-escolher = Choose the external drive, USB stick or network folder
destino-d = It needs room for { $tamanho }. It cannot be a folder on this computer that will be copied.
montando = Building the move package…
btn-preparar = Prepare the move
destino-falta = Choose the destination to enable the button.
foot-antigo = On this computer the app only reads. Nothing is deleted.
btn-medir = Measure again

## Old PC: package ready
pronto-h = The move package is ready
pronto-d = Nothing was deleted from this computer. Every file was checked after it was copied.
pronto-h-parcial = { $n ->
    [one] The package is ready, but { $qtd } file was left out
   *[other] The package is ready, but { $qtd } files were left out
}
pronto-d-parcial = Nothing was deleted from this computer. The files that were copied were checked; below is what was left out, and why.
pronto-h-nada = No file went into the package
pronto-d-nada = Nothing was deleted from this computer. Below is what failed, and why.
stat-arquivos = Files
stat-favoritos = Bookmarks
stat-programas-lista = Programs on the list
stat-nao-foram = Not moved
btn-abrir-pasta = Open the folder
falhas-h = What was not moved, and why
falhas-d = Usually it is a file open in another program. Close the program and prepare again, or copy those by hand.
depois-h = Now, on the new computer
depois-1 = Connect the drive (or open the network folder) on the new PC.
depois-2 = Install Ulvane Trasmov and choose "{ $opcao }".
depois-3 = Point to the package folder. You see what will happen before anything is written.
depois-4 = Only format or get rid of the old PC after checking everything on the new one.
foot-antigo-pronto = The old computer is exactly as it was.

## New PC
dialog-pacote = Choose the "Ulvane Trasmov - …" folder created on the old PC
novo-h1 = Receive the move on this computer
novo-lead = Point to the package folder. Before writing, we show what will arrive, what is already here and what will get another name.
pacote-escolher = Choose the package folder
pacote-d = The "Ulvane Trasmov - …" folder on the external drive, USB stick or network.
conferindo-h = Checking the package…
conferindo-d = We compare it with what already exists here. Nothing is written yet.
ft-de = From
ft-para = To
preparado-em = prepared on { $data }
este-computador = This computer
a-gravar = { $tamanho } to write
stat-vao-chegar = Will arrive
stat-ja-aqui = Already here (identical)
stat-marca = With "({ $marca })" in the name
stat-reinstalar = Programs to reinstall
outro-nome-aviso = { $n ->
    [one] { $qtd } file has the same name as a different file that is already here. Your current file stays as it is; the one from the old PC arrives next to it, with "({ $marca })" in its name.
   *[other] { $qtd } files have the same name as a different file that is already here. Your current file stays as it is; the one from the old PC arrives next to it, with "({ $marca })" in its name.
}
inseguros-aviso = { $n ->
    [one] { $qtd } path in the package points outside your folders and will be refused for safety.
   *[other] { $qtd } paths in the package point outside your folders and will be refused for safety.
}
recebendo = Receiving the move…
btn-receber = Receive the move
foot-novo = Nothing that already exists on this computer is replaced or deleted.

## New PC: move received
rel-h = Move received
rel-d = Every file was checked. Nothing that was already here was replaced.
rel-h-parcial = { $n ->
    [one] The move arrived, but { $qtd } file was not copied
   *[other] The move arrived, but { $qtd } files were not copied
}
rel-d-parcial = Nothing that was already here was replaced. The files that were copied were checked; below is what was not copied, and why.
rel-h-nada = Nothing was received
rel-d-nada = No file was copied, and nothing that was already here was replaced. Below is what failed, and why.
stat-copiados = Copied
stat-ja-estavam = Already here
stat-com-outro-nome = Under another name
stat-nao-copiados = Not copied
btn-mostrar-relatorio = Show the report
fav-h = Import your bookmarks
fav-d = In the browser: Bookmarks › Import bookmarks › HTML file, and choose:
renomeados-h = Arrived under another name
renomeados-d = There was already a different file here with the same name. Compare them and keep the one you prefer.
programas-h = Programs to reinstall
programas-d = They were on the old PC and are not here yet. Download each one from the manufacturer's official website and activate it with your license. Check them off as you install.
nao-copiados-h = Not copied
foot-relatorio = Only format the old PC after checking everything here.

## Sample data (only outside the app, to check the screens)
ex-planilha-aberta = Finance/open spreadsheet.xlsx
ex-motivo-aberto = the file is open in another program
ex-conta-luz = Documents/Bills/2024/electricity-october.pdf
ex-foto-viagem = Pictures/Trip 2023/IMG_2041.jpg
ex-orcamento = Desktop/renovation budget.xlsx
ex-curriculo = Documents/final resume.docx
ex-lista-compras = Desktop/shopping list.txt
ex-recibo = Documents/Taxes 2025/receipt.pdf
