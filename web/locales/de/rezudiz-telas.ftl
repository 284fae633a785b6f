# Nur von der Oberfläche von Ulvane Trasmov (React) genutzte Texte. Die der Engine (Kategorien, Fehler, Dateinamen) stehen in rezudiz.ftl.
# Sprache: Deutsch.

## Obere Leiste und Fenster
tb-seguranca = Auf dem alten PC wird nichts gelöscht · auf dem neuen PC nichts ersetzt · nichts geht ins Internet
tb-tema = Helles/dunkles Design
tb-idioma = Sprache
win-minimizar = Minimieren
win-maximizar = Maximieren
win-fechar = Schließen

## Erklärung der Kategorien
cat-explica-email = Outlook-Datendateien (.pst) außerhalb des Ordners „Dokumente“. Sie landen auf dem neuen PC in Dokumente\Outlook Files. Schließen Sie Outlook vorher.
cat-explica-favoritos = Aus Chrome, Edge und Brave, in einer Datei, die jeder Browser importieren kann. Im neuen Browser wird nichts gespeichert.
cat-explica-programas = Programme lassen sich nicht kopieren (sie hängen von Installation und Aktivierung ab). Die Liste kommt mit, und auf dem neuen PC zeigen wir, was neu installiert werden muss.

## Fehler (Oberfläche)
err-cancelado = Abgebrochen. Nichts wurde gelöscht oder ersetzt; was schon kopiert war, bleibt im Ordner.
err-nao-existe = Nicht gefunden: { $caminho }. Wurde das Laufwerk entfernt?
err-leitura = { $caminho } konnte nicht gelesen werden ({ $mensagem }).
err-leitura-sem-caminho = Die Datei konnte nicht gelesen werden ({ $mensagem }).
err-gravacao = In { $caminho } konnte nicht geschrieben werden ({ $mensagem }). Prüfen Sie, ob das Laufwerk genug Platz hat und nicht schreibgeschützt ist.
err-destino-dentro = Dieser Ordner liegt in einem der Ordner, die kopiert werden. Wählen Sie ein externes Laufwerk, einen USB-Stick oder einen Netzwerkordner.
err-sem-espaco = Nicht genug Platz am Ziel: Das Paket braucht { $precisa }, frei sind { $livre }. Verwenden Sie ein größeres Laufwerk oder nehmen Sie weniger Kategorien mit.
err-pacote-invalido = Dieser Ordner enthält kein vollständiges Ulvane-Trasmov-Paket ({ $motivo }). Wählen Sie den auf dem alten PC erstellten Ordner „Ulvane Trasmov - …“.
err-nada-escolhido = Wählen Sie mindestens eine Kategorie zum Mitnehmen aus.

## Fortschritt
and-progresso = { $feitos } von { $total } Dateien · { $copiado } von { $tamanho }
and-preparando = Wird vorbereitet…
and-conferido = Jede Datei wird nach dem Kopieren geprüft. Sie können den Computer weiter benutzen.
btn-cancelar = Abbrechen

## Start
inicio-h1 = Nehmen Sie Ihre Sachen vom alten PC auf den neuen mit
inicio-lead = Dokumente, Fotos, Musik, Videos, Desktop, Outlook-E-Mails und Browser-Lesezeichen – über ein externes Laufwerk, einen USB-Stick oder einen Netzwerkordner. Jede Datei wird geprüft, und nichts wird gelöscht oder ersetzt.
op-antigo-t = Das ist der alte Computer
op-antigo-d = Wir sehen nach, was es mitzunehmen gibt, und erstellen das Umzugspaket auf einem externen Laufwerk oder in einem Netzwerkordner. Hier liest die App nur.
op-novo-t = Das ist der neue Computer
op-novo-d = Geben Sie das auf dem alten PC erstellte Paket an. Wir zeigen vor dem Schreiben, was passieren wird, und nichts, was hier schon existiert, wird ersetzt.
passo-1 = Schritt 1
passo-2 = Schritt 2
promise-le-t = Nur Lesezugriff auf den alten PC
promise-le-d = Auf dem alten Computer wird nichts gelöscht oder verschoben.
promise-confere-t = Jede Datei geprüft
promise-confere-d = Wir vergleichen jede Kopie mit dem Original – beim Erstellen des Pakets und beim Empfangen.
promise-substitui-t = Ersetzt nie
promise-substitui-d = Gibt es schon eine andere Datei mit demselben Namen, kommt die alte daneben an, mit „({ $marca })“ im Namen.
inicio-nota = Programme lassen sich nicht von einem Computer auf einen anderen kopieren: Wir nehmen ihre Liste mit, und auf dem neuen PC zeigen wir, was neu installiert werden muss.
foot-inicio = Alles geschieht auf Ihren eigenen Computern.
btn-inicio = Start

## Alter PC
dialog-destino = Wählen Sie das externe Laufwerk, den USB-Stick oder den Netzwerkordner
antigo-h1 = Was von diesem Computer mitkommt
antigo-lead = Wir messen Ihre Ordner, ohne etwas zu öffnen oder zu verändern. Entfernen Sie das Häkchen bei allem, was nicht mitkommen soll.
medindo-h = Ihre Ordner werden gemessen…
medindo-d = Wir lesen nur die Größe der Dateien. Nichts wird verändert.
lbl-arquivos = { $n ->
    [one] { $qtd } Datei
   *[other] { $qtd } Dateien
}
lbl-favoritos = { $n ->
    [one] Lesezeichen
   *[other] Lesezeichen
}
lbl-programas = { $n ->
    [one] Programm
   *[other] Programme
}
nuvem-aviso = { $n ->
    [one] { $qtd } Datei liegt nur in der Cloud (OneDrive) und kommt nicht ins Paket. Sie ist von selbst wieder da, sobald Sie sich auf dem neuen PC mit demselben Konto anmelden.
   *[other] { $qtd } Dateien liegen nur in der Cloud (OneDrive) und kommen nicht ins Paket. Sie sind von selbst wieder da, sobald Sie sich auf dem neuen PC mit demselben Konto anmelden.
}
firefox-aviso = Firefox ist installiert. Seine Lesezeichen kommen über Firefox Sync (melden Sie sich auf dem neuen PC mit demselben Konto an) oder über Lesezeichen › Lesezeichen verwalten › Exportieren.
destino-h = Wohin das Paket kommt
selecionado = Ausgewählt: { $tamanho }
destino-escolher = Externes Laufwerk, USB-Stick oder Netzwerkordner wählen
destino-d = Dort muss Platz für { $tamanho } sein. Es darf kein Ordner dieses Computers sein, der kopiert wird.
montando = Das Umzugspaket wird erstellt…
btn-preparar = Umzug vorbereiten
destino-falta = Wählen Sie das Ziel, um die Schaltfläche zu aktivieren.
foot-antigo = Auf diesem Computer liest die App nur. Nichts wird gelöscht.
btn-medir = Erneut messen

## Alter PC: Paket fertig
pronto-h = Das Umzugspaket ist fertig
pronto-d = Auf diesem Computer wurde nichts gelöscht. Jede Datei wurde nach dem Kopieren geprüft.
pronto-h-parcial = { $n ->
    [one] Das Paket ist fertig, aber { $qtd } Datei fehlt darin
   *[other] Das Paket ist fertig, aber { $qtd } Dateien fehlen darin
}
pronto-d-parcial = Auf diesem Computer wurde nichts gelöscht. Die kopierten Dateien wurden geprüft; unten steht, was fehlt, und warum.
pronto-h-nada = Keine Datei ist in das Paket gelangt
pronto-d-nada = Auf diesem Computer wurde nichts gelöscht. Unten steht, was fehlgeschlagen ist, und warum.
stat-arquivos = Dateien
stat-favoritos = Lesezeichen
stat-programas-lista = Programme in der Liste
stat-nao-foram = Nicht übertragen
btn-abrir-pasta = Ordner öffnen
falhas-h = Was nicht übertragen wurde, und warum
falhas-d = Meist ist es eine Datei, die in einem anderen Programm geöffnet ist. Schließen Sie das Programm und bereiten Sie den Umzug erneut vor, oder kopieren Sie diese Dateien von Hand.
depois-h = Jetzt auf dem neuen Computer
depois-1 = Schließen Sie das Laufwerk am neuen PC an (oder öffnen Sie dort den Netzwerkordner).
depois-2 = Installieren Sie Ulvane Trasmov und wählen Sie „{ $opcao }“.
depois-3 = Geben Sie den Paketordner an. Sie sehen, was passieren wird, bevor etwas geschrieben wird.
depois-4 = Formatieren oder entsorgen Sie den alten PC erst, wenn Sie auf dem neuen alles geprüft haben.
foot-antigo-pronto = Der alte Computer bleibt genau so, wie er war.

## Neuer PC
dialog-pacote = Wählen Sie den auf dem alten PC erstellten Ordner „Ulvane Trasmov - …“
novo-h1 = Den Umzug auf diesem Computer empfangen
novo-lead = Geben Sie den Paketordner an. Vor dem Schreiben zeigen wir, was ankommt, was schon hier ist und was einen anderen Namen bekommt.
pacote-escolher = Paketordner wählen
pacote-d = Der Ordner „Ulvane Trasmov - …“ auf dem externen Laufwerk, dem USB-Stick oder im Netzwerk.
conferindo-h = Paket wird geprüft…
conferindo-d = Wir vergleichen es mit dem, was hier schon existiert. Noch wird nichts geschrieben.
ft-de = Von
ft-para = Nach
preparado-em = erstellt am { $data }
este-computador = Dieser Computer
a-gravar = { $tamanho } werden geschrieben
stat-vao-chegar = Kommen an
stat-ja-aqui = Bereits vorhanden (identisch)
stat-marca = Mit „({ $marca })“ im Namen
stat-reinstalar = Neu zu installierende Programme
outro-nome-aviso = { $n ->
    [one] { $qtd } Datei hat denselben Namen wie eine andere Datei, die schon hier ist. Ihre jetzige Datei bleibt, wie sie ist; die vom alten PC kommt daneben an, mit „({ $marca })“ im Namen.
   *[other] { $qtd } Dateien haben denselben Namen wie andere Dateien, die schon hier sind. Ihre jetzigen Dateien bleiben, wie sie sind; die vom alten PC kommen daneben an, mit „({ $marca })“ im Namen.
}
inseguros-aviso = { $n ->
    [one] { $qtd } Pfad im Paket zeigt aus Ihren Ordnern hinaus und wird aus Sicherheitsgründen abgelehnt.
   *[other] { $qtd } Pfade im Paket zeigen aus Ihren Ordnern hinaus und werden aus Sicherheitsgründen abgelehnt.
}
recebendo = Umzug wird empfangen…
btn-receber = Umzug empfangen
foot-novo = Nichts, was auf diesem Computer schon existiert, wird ersetzt oder gelöscht.

## Neuer PC: Umzug empfangen
rel-h = Umzug empfangen
rel-d = Jede Datei wurde geprüft. Nichts, was schon hier war, wurde ersetzt.
rel-h-parcial = { $n ->
    [one] Der Umzug ist angekommen, aber { $qtd } Datei wurde nicht kopiert
   *[other] Der Umzug ist angekommen, aber { $qtd } Dateien wurden nicht kopiert
}
rel-d-parcial = Nichts, was schon hier war, wurde ersetzt. Die kopierten Dateien wurden geprüft; unten steht, was nicht kopiert wurde, und warum.
rel-h-nada = Es wurde nichts empfangen
rel-d-nada = Keine Datei wurde kopiert, und nichts, was schon hier war, wurde ersetzt. Unten steht, was fehlgeschlagen ist, und warum.
stat-copiados = Kopiert
stat-ja-estavam = Waren bereits vorhanden
stat-com-outro-nome = Unter anderem Namen
stat-nao-copiados = Nicht kopiert
btn-mostrar-relatorio = Bericht anzeigen
fav-h = Importieren Sie Ihre Lesezeichen
fav-d = Im Browser: Lesezeichen › Lesezeichen importieren › HTML-Datei, dann wählen Sie:
renomeados-h = Unter anderem Namen angekommen
renomeados-d = Hier gab es schon eine andere Datei mit demselben Namen. Vergleichen Sie beide und behalten Sie die, die Ihnen lieber ist.
programas-h = Neu zu installierende Programme
programas-d = Sie waren auf dem alten PC und sind hier noch nicht installiert. Laden Sie jedes Programm von der offiziellen Website des Herstellers herunter und aktivieren Sie es mit Ihrer Lizenz. Haken Sie die Programme nach der Installation ab.
nao-copiados-h = Nicht kopiert
foot-relatorio = Formatieren Sie den alten PC erst, wenn Sie hier alles geprüft haben.

## Beispieldaten (nur außerhalb der App, zum Prüfen der Oberfläche)
ex-planilha-aberta = Finanzen/offene Tabelle.xlsx
ex-motivo-aberto = die Datei ist in einem anderen Programm geöffnet
ex-conta-luz = Dokumente/Rechnungen/2024/Strom-Oktober.pdf
ex-foto-viagem = Bilder/Reise 2023/IMG_2041.jpg
ex-orcamento = Desktop/Kostenvoranschlag Renovierung.xlsx
ex-curriculo = Dokumente/Lebenslauf final.docx
ex-lista-compras = Desktop/Einkaufsliste.txt
ex-recibo = Dokumente/Steuern 2025/Quittung.pdf
