# Testi del motore di Ulvane Trasmov; le schermate leggono anche rezudiz-telas.ftl.
# Italiano.

## Categorie
cat-area-de-trabalho = Desktop
cat-documentos = Documenti
cat-imagens = Immagini
cat-musicas = Musica
cat-videos = Video
cat-downloads = Download
cat-email = Email di Outlook (.pst)
cat-favoritos = Preferiti dei browser
cat-programas = Elenco dei programmi

## Errori
erro-cancelado = annullato; non è stato eliminato né sostituito nulla
erro-nao-existe = non trovato: { $caminho }
erro-leitura = impossibile leggere { $caminho }: { $mensagem }
erro-gravacao = impossibile scrivere { $caminho }: { $mensagem }
erro-destino-dentro = la destinazione { $caminho } si trova in una cartella che verrà copiata; scegli un disco esterno o un’altra cartella
erro-sem-espaco = spazio insufficiente nella destinazione: servono { $precisa } e ne restano liberi { $livre }
erro-pacote-invalido = questa cartella non contiene un pacchetto completo di Ulvane Trasmov: { $motivo }
erro-nada-escolhido = nessuna categoria scelta
erro-nao-confere = la copia non corrisponde all’originale (disco difettoso?)
erro-pastas-demais = troppe cartelle con lo stesso nome
motivo-incompleto = la preparazione non è stata completata
motivo-sem-manifesto = manca il file rezudiz.json
motivo-ilegivel = rezudiz.json illeggibile ({ $erro })
motivo-versao-nova = pacchetto di una versione più recente di Ulvane Trasmov; aggiorna l’app
falha-caminho-recusado = percorso rifiutato per sicurezza
falha-danificado = il file nel pacchetto è danneggiato (non corrisponde all’originale); copialo di nuovo dal vecchio PC

## Nomi di file e cartelle (nel pacchetto e sul nuovo PC)
pc-antigo = Vecchio PC
marca-pc-antigo = vecchio PC
marca-pc-antigo-n = vecchio PC { $n }
arquivo-sem-nome = file
pasta-favoritos = Preferiti dal vecchio PC
arq-favoritos = Preferiti di { $navegador }.html
arq-favoritos-perfil = Preferiti di { $navegador } ({ $perfil }).html
arq-programas = Programmi del vecchio PC.txt
arq-leia-me = LEGGIMI.txt
arq-relatorio = Ulvane Trasmov - rapporto del trasloco { $quando }.txt

## Preferiti convertiti in HTML
fav-barra = Barra dei preferiti
fav-outros = Altri preferiti
fav-celular = Preferiti del cellulare
fav-pasta = Cartella
fav-comentario = Generato da Ulvane Trasmov. Importalo nel browser: Preferiti > Importa.

## Elenco dei programmi
prog-titulo = Programmi installati su { $computador } (generato da Ulvane Trasmov)
prog-titulo-faltando = Programmi da reinstallare, che erano su { $computador } (generato da Ulvane Trasmov)
prog-aviso = I programmi non vengono copiati da un computer all’altro: reinstalla ciascuno dal sito ufficiale del produttore e attivalo con la tua licenza.

## LEGGIMI del pacchetto
leia-titulo = Pacchetto del trasloco (Ulvane Trasmov)
leia-origem = Computer di origine: { $computador }
leia-arquivos = File: { $qtd } ({ $tamanho })
leia-receber = Per riceverlo sul nuovo computer: installa Ulvane Trasmov, scegli "Questo è il nuovo computer" e indica questa cartella.
leia-confere = L’app verifica ogni file e non sostituisce mai nulla di ciò che esiste già sul nuovo computer.
leia-a-mao = I file si trovano anche in "arquivos", nelle stesse cartelle di prima, se preferisci copiarli a mano.
leia-nao-apague = Non formattare il vecchio computer prima di aver controllato tutto su quello nuovo.

## Rapporto del trasloco (salvato in Documenti)
rel-titulo = Rapporto del trasloco (Ulvane Trasmov)
rel-vindo = Proveniente da: { $computador }
rel-copiados = Copiati: { $qtd } ({ $tamanho })
rel-iguais = Già presenti (identici): { $qtd }
rel-outro-nome = Salvati con un altro nome: { $qtd }
rel-nao-copiados = Non copiati: { $qtd }
rel-lista-renomeados = Salvati con un altro nome (esisteva già un file diverso con lo stesso nome):
rel-lista-falhas = Non copiati:
rel-lista-favoritos = Preferiti da importare nel browser (Preferiti > Importa > File HTML):
