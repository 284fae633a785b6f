# Frasi solo delle schermate di Ulvane Trasmov (React). Quelle del motore (categorie, errori, nomi dei file) sono in rezudiz.ftl.
# Lingua: italiano.

## Barra in alto e finestra
tb-seguranca = Nulla viene eliminato dal vecchio PC · nulla viene sostituito sul nuovo PC · nulla va su internet
tb-tema = Tema chiaro/scuro
tb-idioma = Lingua
win-minimizar = Riduci a icona
win-maximizar = Ingrandisci
win-fechar = Chiudi

## Spiegazione delle categorie
cat-explica-email = File di dati di Outlook (.pst) fuori da Documenti. Vanno in Documenti\Outlook Files sul nuovo PC. Chiudi prima Outlook.
cat-explica-favoritos = Da Chrome, Edge e Brave, in un file che qualsiasi browser può importare. Nel nuovo browser non viene scritto nulla.
cat-explica-programas = I programmi non si possono copiare (dipendono da installazione e attivazione). Portiamo l’elenco, e sul nuovo PC mostriamo cosa resta da reinstallare.

## Errori (schermate)
err-cancelado = Annullato. Nulla è stato eliminato o sostituito; ciò che era già stato copiato resta nella cartella.
err-nao-existe = Impossibile trovare { $caminho }. Il disco è stato scollegato?
err-leitura = Impossibile leggere { $caminho } ({ $mensagem }).
err-leitura-sem-caminho = Impossibile leggere il file ({ $mensagem }).
err-gravacao = Impossibile scrivere in { $caminho } ({ $mensagem }). Controlla che il disco abbia spazio e non sia protetto da scrittura.
err-destino-dentro = Questa cartella si trova dentro una delle cartelle che verranno copiate. Scegli un disco esterno, una chiavetta USB o una cartella di rete.
err-sem-espaco = Spazio insufficiente nella destinazione: il pacchetto richiede { $precisa } e ci sono { $livre } liberi. Usa un disco più grande o porta meno categorie.
err-pacote-invalido = Questa cartella non contiene un pacchetto completo di Ulvane Trasmov ({ $motivo }). Scegli la cartella "Ulvane Trasmov - …" creata sul vecchio PC.
err-nada-escolhido = Seleziona almeno una categoria da portare.

## Avanzamento
and-progresso = { $feitos } di { $total } file · { $copiado } di { $tamanho }
and-preparando = Preparazione…
and-conferido = Ogni file viene verificato dopo la copia. Puoi continuare a usare il computer.
btn-cancelar = Annulla

## Inizio
inicio-h1 = Porta le tue cose dal vecchio PC al nuovo
inicio-lead = Documenti, foto, musica, video, il Desktop, le e-mail di Outlook e i preferiti dei browser, tramite un disco esterno, una chiavetta USB o una cartella di rete. Ogni file viene verificato e nulla viene eliminato o sostituito.
op-antigo-t = Questo è il vecchio computer
op-antigo-d = Vediamo cosa c’è da portare e prepariamo il pacchetto del trasloco su un disco esterno o una cartella di rete. Qui l’app legge soltanto.
op-novo-t = Questo è il nuovo computer
op-novo-d = Indica il pacchetto creato sul vecchio PC. Ti mostriamo cosa succederà prima di scrivere, e nulla di ciò che esiste già qui viene sostituito.
passo-1 = Passo 1
passo-2 = Passo 2
promise-le-t = Legge soltanto il vecchio PC
promise-le-d = Sul vecchio computer nulla viene eliminato o spostato.
promise-confere-t = Ogni file verificato
promise-confere-d = Confrontiamo ogni copia con l’originale, quando il pacchetto viene creato e quando viene ricevuto.
promise-substitui-t = Non sostituisce mai
promise-substitui-d = Se esiste già un file diverso con lo stesso nome, quello vecchio viene salvato accanto, con "⁠({ $marca })⁠" nel nome.
inicio-nota = I programmi non si copiano da un computer all’altro: portiamo il loro elenco, e sul nuovo PC mostriamo cosa resta da reinstallare.
foot-inicio = Tutto avviene sui tuoi computer.
btn-inicio = Inizio

## Vecchio PC
dialog-destino = Scegli il disco esterno, la chiavetta USB o la cartella di rete
antigo-h1 = Cosa portare da questo computer
antigo-lead = Misuriamo le tue cartelle senza aprire né toccare nulla. Deseleziona ciò che non vuoi portare.
medindo-h = Misurazione delle cartelle…
medindo-d = Leggiamo solo la dimensione dei file. Non viene modificato nulla.
lbl-arquivos = { $n ->
    [one] { $qtd } file
   *[other] { $qtd } file
}
lbl-favoritos = { $n ->
    [one] preferito
   *[other] preferiti
}
lbl-programas = { $n ->
    [one] programma
   *[other] programmi
}
nuvem-aviso = { $n ->
    [one] { $qtd } file è solo nel cloud (OneDrive) e non va nel pacchetto: tornerà da solo quando accederai allo stesso account sul nuovo PC.
   *[other] { $qtd } file sono solo nel cloud (OneDrive) e non vanno nel pacchetto: torneranno da soli quando accederai allo stesso account sul nuovo PC.
}
firefox-aviso = Firefox è installato. I suoi preferiti arrivano tramite la sincronizzazione di Firefox (accedi allo stesso account sul nuovo PC) o tramite Segnalibri › Gestisci segnalibri › Esporta.
destino-h = Dove va il pacchetto
selecionado = Selezionato: { $tamanho }
destino-escolher = Scegli il disco esterno, la chiavetta USB o la cartella di rete
destino-d = Deve avere spazio per { $tamanho }. Non può essere una cartella di questo computer che verrà copiata.
montando = Creazione del pacchetto del trasloco…
btn-preparar = Prepara il trasloco
destino-falta = Scegli la destinazione per attivare il pulsante.
foot-antigo = Su questo computer l’app legge soltanto. Nulla viene eliminato.
btn-medir = Misura di nuovo

## Vecchio PC: pacchetto pronto
pronto-h = Il pacchetto del trasloco è pronto
pronto-d = Nulla è stato eliminato da questo computer. Ogni file è stato verificato dopo la copia.
pronto-h-parcial = { $n ->
    [one] Il pacchetto è pronto, ma { $qtd } file è rimasto fuori
   *[other] Il pacchetto è pronto, ma { $qtd } file sono rimasti fuori
}
pronto-d-parcial = Nulla è stato eliminato da questo computer. I file copiati sono stati verificati; qui sotto c’è ciò che è rimasto fuori, e perché.
pronto-h-nada = Nessun file è entrato nel pacchetto
pronto-d-nada = Nulla è stato eliminato da questo computer. Qui sotto c’è ciò che non è riuscito, e perché.
stat-arquivos = File
stat-favoritos = Preferiti
stat-programas-lista = Programmi nell’elenco
stat-nao-foram = Non trasferiti
btn-abrir-pasta = Apri la cartella
falhas-h = Cosa non è stato trasferito, e perché
falhas-d = Di solito è un file aperto in un altro programma. Chiudi il programma e ripeti la preparazione, oppure copia quei file a mano.
depois-h = Ora, sul nuovo computer
depois-1 = Collega il disco (o apri la cartella di rete) sul nuovo PC.
depois-2 = Installa Ulvane Trasmov e scegli "{ $opcao }".
depois-3 = Indica la cartella del pacchetto. Vedrai cosa succederà prima che venga scritto qualcosa.
depois-4 = Formatta o dai via il vecchio PC solo dopo aver controllato tutto su quello nuovo.
foot-antigo-pronto = Il vecchio computer resta esattamente com’era.

## Nuovo PC
dialog-pacote = Scegli la cartella "Ulvane Trasmov - …" creata sul vecchio PC
novo-h1 = Ricevi il trasloco su questo computer
novo-lead = Indica la cartella del pacchetto. Prima di scrivere, ti mostriamo cosa arriverà, cosa c’è già qui e cosa avrà un altro nome.
pacote-escolher = Scegli la cartella del pacchetto
pacote-d = La cartella "Ulvane Trasmov - …" sul disco esterno, sulla chiavetta USB o in rete.
conferindo-h = Verifica del pacchetto…
conferindo-d = Lo confrontiamo con ciò che esiste già qui. Non viene ancora scritto nulla.
ft-de = Da
ft-para = A
preparado-em = preparato il { $data }
este-computador = Questo computer
a-gravar = { $tamanho } da scrivere
stat-vao-chegar = Arriveranno
stat-ja-aqui = Già presenti (identici)
stat-marca = Con "⁠({ $marca })⁠" nel nome
stat-reinstalar = Programmi da reinstallare
outro-nome-aviso = { $n ->
    [one] { $qtd } file ha lo stesso nome di un file diverso che è già qui. Il tuo file attuale resta com’è; quello del vecchio PC viene salvato accanto, con "⁠({ $marca })⁠" nel nome.
   *[other] { $qtd } file hanno lo stesso nome di file diversi che sono già qui. I tuoi file attuali restano come sono; quelli del vecchio PC vengono salvati accanto, con "⁠({ $marca })⁠" nel nome.
}
inseguros-aviso = { $n ->
    [one] { $qtd } percorso del pacchetto punta fuori dalle tue cartelle e verrà rifiutato per sicurezza.
   *[other] { $qtd } percorsi del pacchetto puntano fuori dalle tue cartelle e verranno rifiutati per sicurezza.
}
recebendo = Ricezione del trasloco…
btn-receber = Ricevi il trasloco
foot-novo = Nulla di ciò che esiste già su questo computer viene sostituito o eliminato.

## Nuovo PC: trasloco ricevuto
rel-h = Trasloco ricevuto
rel-d = Ogni file è stato verificato. Nulla di ciò che era già qui è stato sostituito.
rel-h-parcial = { $n ->
    [one] Il trasloco è arrivato, ma { $qtd } file non è stato copiato
   *[other] Il trasloco è arrivato, ma { $qtd } file non sono stati copiati
}
rel-d-parcial = Nulla di ciò che era già qui è stato sostituito. I file copiati sono stati verificati; qui sotto c’è ciò che non è stato copiato, e perché.
rel-h-nada = Non è stato ricevuto nulla
rel-d-nada = Nessun file è stato copiato, e nulla di ciò che era già qui è stato sostituito. Qui sotto c’è ciò che non è riuscito, e perché.
stat-copiados = Copiati
stat-ja-estavam = Erano già presenti
stat-com-outro-nome = Con un altro nome
stat-nao-copiados = Non copiati
btn-mostrar-relatorio = Mostra il rapporto
fav-h = Importa i tuoi preferiti
fav-d = Nel browser: Preferiti › Importa preferiti › File HTML, e scegli:
renomeados-h = Arrivati con un altro nome
renomeados-d = Qui c’era già un file diverso con lo stesso nome. Confrontali e tieni quello che preferisci.
programas-h = Programmi da reinstallare
programas-d = Erano sul vecchio PC e qui non ci sono ancora. Scarica ciascun programma dal sito ufficiale del produttore e attivalo con la tua licenza. Spuntali man mano che li installi.
nao-copiados-h = Non copiati
foot-relatorio = Formatta il vecchio PC solo dopo aver controllato tutto qui.

## Dati di esempio (solo fuori dall'app, per controllare le schermate)
ex-planilha-aberta = Finanze/foglio di calcolo aperto.xlsx
ex-motivo-aberto = il file è aperto in un altro programma
ex-conta-luz = Documenti/Bollette/2024/luce-ottobre.pdf
ex-foto-viagem = Immagini/Viaggio 2023/IMG_2041.jpg
ex-orcamento = Desktop/preventivo ristrutturazione.xlsx
ex-curriculo = Documenti/Curriculum finale.docx
ex-lista-compras = Desktop/lista della spesa.txt
ex-recibo = Documenti/Tasse 2025/ricevuta.pdf
