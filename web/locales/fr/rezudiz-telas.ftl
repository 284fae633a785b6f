# Phrases propres aux écrans de Ulvane Trasmov (React). Celles du moteur (catégories, erreurs, noms de fichiers) sont dans rezudiz.ftl.
# Langue : français.

## Barre du haut et fenêtre
tb-seguranca = Rien n’est supprimé de l’ancien PC · rien n’est remplacé sur le nouveau PC · rien ne part sur Internet
tb-tema = Thème clair/sombre
tb-idioma = Langue
win-minimizar = Réduire
win-maximizar = Agrandir
win-fechar = Fermer

## Explication des catégories
cat-explica-email = Fichiers de données Outlook (.pst) situés hors de Documents. Ils vont dans Documents\Outlook Files sur le nouveau PC. Fermez d’abord Outlook.
cat-explica-favoritos = De Chrome, Edge et Brave, dans un fichier que tout navigateur sait importer. Rien n’est écrit dans le nouveau navigateur.
cat-explica-programas = Les programmes ne se copient pas (ils dépendent de l’installation et de l’activation). Seule leur liste est transférée, et sur le nouveau PC nous montrons ce qu’il reste à réinstaller.

## Erreurs (écrans)
err-cancelado = Annulé. Rien n’a été supprimé ni remplacé ; ce qui avait déjà été copié reste dans le dossier.
err-nao-existe = Introuvable : { $caminho }. Le disque a-t-il été déconnecté ?
err-leitura = Impossible de lire { $caminho } ({ $mensagem }).
err-leitura-sem-caminho = Impossible de lire le fichier ({ $mensagem }).
err-gravacao = Impossible d’écrire dans { $caminho } ({ $mensagem }). Vérifiez que le disque a de la place et n’est pas protégé en écriture.
err-destino-dentro = Ce dossier se trouve dans l’un des dossiers qui vont être copiés. Choisissez un disque externe, une clé USB ou un dossier réseau.
err-sem-espaco = Espace insuffisant sur la destination : le paquet a besoin de { $precisa } et il ne reste que { $livre } d’espace libre. Utilisez un disque plus grand ou emportez moins de catégories.
err-pacote-invalido = Ce dossier ne contient pas de paquet Ulvane Trasmov complet ({ $motivo }). Choisissez le dossier « Ulvane Trasmov - … » créé sur l’ancien PC.
err-nada-escolhido = Cochez au moins une catégorie à transférer.

## Progression
and-progresso = { $feitos } sur { $total } fichiers · { $copiado } sur { $tamanho }
and-preparando = Préparation…
and-conferido = Chaque fichier est vérifié après sa copie. Vous pouvez continuer à utiliser l’ordinateur.
btn-cancelar = Annuler

## Accueil
inicio-h1 = Emportez vos affaires de l’ancien PC vers le nouveau
inicio-lead = Documents, photos, musique, vidéos, le Bureau, les e-mails Outlook et les favoris des navigateurs, via un disque externe, une clé USB ou un dossier réseau. Chaque fichier est vérifié, et rien n’est supprimé ni remplacé.
op-antigo-t = C’est l’ancien ordinateur
op-antigo-d = Nous allons voir ce qu’il y a à transférer et créer le paquet de transfert sur un disque externe ou un dossier réseau. Ici, l’application ne fait que lire.
op-novo-t = C’est le nouvel ordinateur
op-novo-d = Indiquez le paquet créé sur l’ancien PC. Nous vous montrons ce qui va se passer avant toute écriture, et rien de ce qui existe déjà ici n’est remplacé.
passo-1 = Étape 1
passo-2 = Étape 2
promise-le-t = Ne fait que lire l’ancien PC
promise-le-d = Rien n’est supprimé ni déplacé sur l’ancien ordinateur.
promise-confere-t = Chaque fichier vérifié
promise-confere-d = Nous comparons chaque copie à l’original, à la création du paquet puis à sa réception.
promise-substitui-t = Ne remplace jamais
promise-substitui-d = Si un fichier différent portant le même nom existe déjà, l’ancien arrive à côté, avec « ({ $marca }) » dans son nom.
inicio-nota = Les programmes ne se copient pas d’un ordinateur à l’autre : nous emportons leur liste, et sur le nouveau PC nous montrons ce qu’il reste à réinstaller.
foot-inicio = Tout se passe sur vos propres ordinateurs.
btn-inicio = Accueil

## Ancien PC
dialog-destino = Choisissez le disque externe, la clé USB ou le dossier réseau
antigo-h1 = Que transférer depuis cet ordinateur
antigo-lead = Nous mesurons vos dossiers sans rien ouvrir ni toucher. Décochez ce que vous ne voulez pas transférer.
medindo-h = Mesure de vos dossiers…
medindo-d = Nous lisons seulement la taille des fichiers. Rien n’est modifié.
lbl-arquivos = { $n ->
    [1] { $qtd } fichier
   *[other] { $qtd } fichiers
}
lbl-favoritos = { $n ->
    [1] favori
   *[other] favoris
}
lbl-programas = { $n ->
    [1] programme
   *[other] programmes
}
nuvem-aviso = { $n ->
    [1] { $qtd } fichier se trouve uniquement dans le cloud (OneDrive) et ne part pas dans le paquet : il reviendra tout seul quand vous vous connecterez au même compte sur le nouveau PC.
   *[other] { $qtd } fichiers se trouvent uniquement dans le cloud (OneDrive) et ne partent pas dans le paquet : ils reviendront tout seuls quand vous vous connecterez au même compte sur le nouveau PC.
}
firefox-aviso = Firefox est installé. Ses favoris passent par la synchronisation Firefox (connectez-vous au même compte sur le nouveau PC) ou par Marque-pages › Gérer les marque-pages › Exporter.
destino-h = Où va le paquet
selecionado = Sélection : { $tamanho }
destino-escolher = Choisir le disque externe, la clé USB ou le dossier réseau
destino-d = Il faut de la place pour { $tamanho }. Ce ne peut pas être un dossier de cet ordinateur qui sera copié.
montando = Création du paquet de transfert…
btn-preparar = Préparer le transfert
destino-falta = Choisissez la destination pour activer le bouton.
foot-antigo = Sur cet ordinateur, l’application ne fait que lire. Rien n’est supprimé.
btn-medir = Mesurer à nouveau

## Ancien PC : paquet prêt
pronto-h = Le paquet de transfert est prêt
pronto-d = Rien n’a été supprimé de cet ordinateur. Chaque fichier a été vérifié après sa copie.
pronto-h-parcial = { $n ->
    [1] Le paquet est prêt, mais { $qtd } fichier n’a pas pu y être ajouté
   *[other] Le paquet est prêt, mais { $qtd } fichiers n’ont pas pu y être ajoutés
}
pronto-d-parcial = Rien n’a été supprimé de cet ordinateur. Les fichiers copiés ont été vérifiés. Ci-dessous, ce qui n’a pas été ajouté, et pourquoi.
pronto-h-nada = Aucun fichier n’a pu être ajouté au paquet
pronto-d-nada = Rien n’a été supprimé de cet ordinateur. Ci-dessous, ce qui a échoué, et pourquoi.
stat-arquivos = Fichiers
stat-favoritos = Favoris
stat-programas-lista = Programmes dans la liste
stat-nao-foram = Non transférés
btn-abrir-pasta = Ouvrir le dossier
falhas-h = Ce qui n’a pas été transféré, et pourquoi
falhas-d = En général, c’est un fichier ouvert dans un autre programme. Fermez le programme et relancez la préparation, ou copiez ces fichiers à la main.
depois-h = Maintenant, sur le nouvel ordinateur
depois-1 = Branchez le disque (ou ouvrez le dossier réseau) sur le nouveau PC.
depois-2 = Installez Ulvane Trasmov et choisissez « { $opcao } ».
depois-3 = Indiquez le dossier du paquet. Vous verrez ce qui va se passer avant toute écriture.
depois-4 = Attendez d’avoir tout vérifié sur le nouveau PC avant de formater l’ancien ou de vous en séparer.
foot-antigo-pronto = L’ancien ordinateur reste exactement comme il était.

## Nouveau PC
dialog-pacote = Choisissez le dossier « Ulvane Trasmov - … » créé sur l’ancien PC
novo-h1 = Recevoir le transfert sur cet ordinateur
novo-lead = Indiquez le dossier du paquet. Avant d’écrire, nous montrons ce qui va arriver, ce qui est déjà ici et ce qui recevra un autre nom.
pacote-escolher = Choisir le dossier du paquet
pacote-d = Le dossier « Ulvane Trasmov - … » sur le disque externe, la clé USB ou le réseau.
conferindo-h = Vérification du paquet…
conferindo-d = Nous le comparons à ce qui existe déjà ici. Rien n’est encore écrit.
ft-de = De
ft-para = Vers
preparado-em = préparé le { $data }
este-computador = Cet ordinateur
a-gravar = { $tamanho } à écrire
stat-vao-chegar = Vont arriver
stat-ja-aqui = Déjà présents (identiques)
stat-marca = Avec « ({ $marca }) » dans le nom
stat-reinstalar = Programmes à réinstaller
outro-nome-aviso = { $n ->
    [1] { $qtd } fichier porte le même nom qu’un fichier différent déjà présent ici. Votre fichier actuel reste tel quel ; celui de l’ancien PC arrive à côté, avec « ({ $marca }) » dans son nom.
   *[other] { $qtd } fichiers portent le même nom que des fichiers différents déjà présents ici. Vos fichiers actuels restent tels quels ; ceux de l’ancien PC arrivent à côté, avec « ({ $marca }) » dans leur nom.
}
inseguros-aviso = { $n ->
    [1] { $qtd } chemin du paquet pointe hors de vos dossiers et sera refusé par sécurité.
   *[other] { $qtd } chemins du paquet pointent hors de vos dossiers et seront refusés par sécurité.
}
recebendo = Réception du transfert…
btn-receber = Recevoir le transfert
foot-novo = Rien de ce qui existe déjà sur cet ordinateur n’est remplacé ni supprimé.

## Nouveau PC : transfert reçu
rel-h = Transfert reçu
rel-d = Chaque fichier a été vérifié. Rien de ce qui était déjà ici n’a été remplacé.
rel-h-parcial = { $n ->
    [1] Le transfert est arrivé, mais { $qtd } fichier n’a pas été copié
   *[other] Le transfert est arrivé, mais { $qtd } fichiers n’ont pas été copiés
}
rel-d-parcial = Rien de ce qui était déjà ici n’a été remplacé. Les fichiers copiés ont été vérifiés. Ci-dessous, ce qui n’a pas été copié, et pourquoi.
rel-h-nada = Rien n’a été reçu
rel-d-nada = Aucun fichier n’a été copié, et rien de ce qui était déjà ici n’a été remplacé. Ci-dessous, ce qui a échoué, et pourquoi.
stat-copiados = Copiés
stat-ja-estavam = Déjà présents
stat-com-outro-nome = Sous un autre nom
stat-nao-copiados = Non copiés
btn-mostrar-relatorio = Afficher le rapport
fav-h = Importez vos favoris
fav-d = Dans le navigateur : Favoris › Importer des favoris › Fichier HTML, puis choisissez :
renomeados-h = Arrivés sous un autre nom
renomeados-d = Un fichier différent portant le même nom se trouvait déjà ici. Comparez-les et gardez celui que vous préférez.
programas-h = Programmes à réinstaller
programas-d = Ils étaient sur l’ancien PC et ne sont pas encore ici. Téléchargez chaque programme depuis le site officiel de l’éditeur et activez-le avec votre licence. Cochez-les au fur et à mesure de l’installation.
nao-copiados-h = Non copiés
foot-relatorio = Ne formatez l’ancien PC qu’après avoir tout vérifié ici.

## Données d’exemple (hors de l’application, pour vérifier les écrans)
ex-planilha-aberta = Finances/tableur ouvert.xlsx
ex-motivo-aberto = le fichier est ouvert dans un autre programme
ex-conta-luz = Documents/Factures/2024/électricité-octobre.pdf
ex-foto-viagem = Images/Voyage 2023/IMG_2041.jpg
ex-orcamento = Bureau/budget travaux.xlsx
ex-curriculo = Documents/CV final.docx
ex-lista-compras = Bureau/liste de courses.txt
ex-recibo = Documents/Impôts 2025/reçu.pdf
