# Texte der Ulvane-Trasmov-Engine; die Bildschirme lesen außerdem rezudiz-telas.ftl.
# Deutsch.

## Kategorien
cat-area-de-trabalho = Desktop
cat-documentos = Dokumente
cat-imagens = Bilder
cat-musicas = Musik
cat-videos = Videos
cat-downloads = Downloads
cat-email = Outlook-E-Mails (.pst)
cat-favoritos = Lesezeichen der Browser
cat-programas = Programmliste

## Fehler
erro-cancelado = abgebrochen; nichts wurde gelöscht oder ersetzt
erro-nao-existe = nicht gefunden: { $caminho }
erro-leitura = { $caminho } konnte nicht gelesen werden: { $mensagem }
erro-gravacao = { $caminho } konnte nicht geschrieben werden: { $mensagem }
erro-destino-dentro = das Ziel { $caminho } liegt in einem Ordner, der kopiert wird; wählen Sie ein externes Laufwerk oder einen anderen Ordner
erro-sem-espaco = nicht genug Speicherplatz am Ziel: { $precisa } benötigt und { $livre } frei
erro-pacote-invalido = dieser Ordner enthält kein vollständiges Ulvane-Trasmov-Paket: { $motivo }
erro-nada-escolhido = keine Kategorie ausgewählt
erro-nao-confere = die Kopie stimmt nicht mit dem Original überein (defektes Laufwerk?)
erro-pastas-demais = zu viele Ordner mit demselben Namen
motivo-incompleto = die Vorbereitung wurde nicht abgeschlossen
motivo-sem-manifesto = die Datei rezudiz.json fehlt
motivo-ilegivel = rezudiz.json ist nicht lesbar ({ $erro })
motivo-versao-nova = Paket aus einer neueren Version von Ulvane Trasmov; aktualisieren Sie die App
falha-caminho-recusado = Pfad aus Sicherheitsgründen abgelehnt
falha-danificado = die Datei im Paket ist beschädigt (sie stimmt nicht mit dem Original überein); kopieren Sie sie erneut vom alten PC

## Datei- und Ordnernamen (im Paket und auf dem neuen PC)
pc-antigo = Alter PC
marca-pc-antigo = alter PC
marca-pc-antigo-n = alter PC { $n }
arquivo-sem-nome = Datei
pasta-favoritos = Lesezeichen vom alten PC
arq-favoritos = { $navegador }-Lesezeichen.html
arq-favoritos-perfil = { $navegador }-Lesezeichen ({ $perfil }).html
arq-programas = Programme vom alten PC.txt
arq-leia-me = LIESMICH.txt
arq-relatorio = Ulvane Trasmov - Umzugsbericht { $quando }.txt

## In HTML umgewandelte Lesezeichen
fav-barra = Lesezeichenleiste
fav-outros = Weitere Lesezeichen
fav-celular = Mobile Lesezeichen
fav-pasta = Ordner
fav-comentario = Erstellt von Ulvane Trasmov. Im Browser importieren: Lesezeichen > Importieren.

## Programmliste
prog-titulo = Auf { $computador } installierte Programme (erstellt von Ulvane Trasmov)
prog-titulo-faltando = Neu zu installierende Programme, die auf { $computador } waren (erstellt von Ulvane Trasmov)
prog-aviso = Programme werden nicht zwischen Computern kopiert: Installieren Sie jedes Programm von der offiziellen Website des Herstellers neu und aktivieren Sie es mit Ihrer Lizenz.

## LIESMICH des Pakets
leia-titulo = Ulvane-Trasmov-Umzugspaket
leia-origem = Quellcomputer: { $computador }
leia-arquivos = Dateien: { $qtd } ({ $tamanho })
leia-receber = So empfangen Sie das Paket auf dem neuen Computer: Installieren Sie Ulvane Trasmov, wählen Sie „Das ist der neue Computer“ und geben Sie diesen Ordner an.
leia-confere = Die App prüft jede Datei und ersetzt nie etwas, das auf dem neuen Computer bereits vorhanden ist.
leia-a-mao = Die Dateien liegen auch in „arquivos“, in denselben Ordnern wie zuvor, falls Sie sie lieber von Hand kopieren.
leia-nao-apague = Setzen Sie den alten Computer erst zurück, wenn Sie auf dem neuen alles geprüft haben.

## Umzugsbericht (in Dokumente gespeichert)
rel-titulo = Umzugsbericht (Ulvane Trasmov)
rel-vindo = Herkunft: { $computador }
rel-copiados = Kopiert: { $qtd } ({ $tamanho })
rel-iguais = Bereits vorhanden (identisch): { $qtd }
rel-outro-nome = Unter anderem Namen gespeichert: { $qtd }
rel-nao-copiados = Nicht kopiert: { $qtd }
rel-lista-renomeados = Unter anderem Namen gespeichert (es gab bereits eine andere Datei mit demselben Namen):
rel-lista-falhas = Nicht kopiert:
rel-lista-favoritos = Lesezeichen zum Importieren in den Browser (Lesezeichen > Importieren > HTML-Datei):
