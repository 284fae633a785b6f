# Textes du moteur d’Ulvane Trasmov ; les écrans lisent aussi rezudiz-telas.ftl.
# Français.

## Catégories
cat-area-de-trabalho = Bureau
cat-documentos = Documents
cat-imagens = Images
cat-musicas = Musique
cat-videos = Vidéos
cat-downloads = Téléchargements
cat-email = E-mails Outlook (.pst)
cat-favoritos = Favoris des navigateurs
cat-programas = Liste des programmes

## Erreurs
erro-cancelado = annulé ; rien n’a été supprimé ni remplacé
erro-nao-existe = introuvable : { $caminho }
erro-leitura = impossible de lire { $caminho } : { $mensagem }
erro-gravacao = impossible d’écrire { $caminho } : { $mensagem }
erro-destino-dentro = la destination { $caminho } se trouve dans un dossier qui va être copié ; choisissez un disque externe ou un autre dossier
erro-sem-espaco = espace insuffisant sur la destination : il faut { $precisa } et il ne reste que { $livre } d’espace libre
erro-pacote-invalido = ce dossier ne contient pas de paquet Ulvane Trasmov complet : { $motivo }
erro-nada-escolhido = aucune catégorie choisie
erro-nao-confere = la copie ne correspond pas à l’original (disque défectueux ?)
erro-pastas-demais = trop de dossiers portant le même nom
motivo-incompleto = la préparation ne s’est pas terminée
motivo-sem-manifesto = le fichier rezudiz.json est manquant
motivo-ilegivel = rezudiz.json illisible ({ $erro })
motivo-versao-nova = paquet créé par une version plus récente d’Ulvane Trasmov ; mettez l’application à jour
falha-caminho-recusado = chemin refusé par sécurité
falha-danificado = le fichier du paquet est endommagé (il ne correspond pas à l’original) ; copiez-le à nouveau depuis l’ancien PC

## Noms des fichiers et dossiers (dans le paquet et sur le nouveau PC)
pc-antigo = Ancien PC
marca-pc-antigo = ancien PC
marca-pc-antigo-n = ancien PC { $n }
arquivo-sem-nome = fichier
pasta-favoritos = Favoris de l’ancien PC
arq-favoritos = Favoris { $navegador }.html
arq-favoritos-perfil = Favoris { $navegador } ({ $perfil }).html
arq-programas = Programmes de l’ancien PC.txt
arq-leia-me = LISEZ-MOI.txt
arq-relatorio = Ulvane Trasmov - rapport du transfert { $quando }.txt

## Favoris convertis en HTML
fav-barra = Barre de favoris
fav-outros = Autres favoris
fav-celular = Favoris sur mobile
fav-pasta = Dossier
fav-comentario = Généré par Ulvane Trasmov. Importez-le dans votre navigateur : Favoris > Importer.

## Liste des programmes
prog-titulo = Programmes installés sur { $computador } (généré par Ulvane Trasmov)
prog-titulo-faltando = Programmes à réinstaller, qui étaient sur { $computador } (généré par Ulvane Trasmov)
prog-aviso = Les programmes ne sont pas copiés d’un ordinateur à l’autre : réinstallez chacun depuis le site officiel de l’éditeur et activez-le avec votre licence.

## LISEZ-MOI du paquet
leia-titulo = Paquet de transfert Ulvane Trasmov
leia-origem = Ordinateur d’origine : { $computador }
leia-arquivos = Fichiers : { $qtd } ({ $tamanho })
leia-receber = Pour le recevoir sur le nouvel ordinateur : installez Ulvane Trasmov, choisissez « C’est le nouvel ordinateur » et indiquez ce dossier.
leia-confere = L’application vérifie chaque fichier et ne remplace jamais rien de ce qui existe déjà sur le nouvel ordinateur.
leia-a-mao = Les fichiers se trouvent aussi dans « arquivos », dans les mêmes dossiers qu’avant, si vous préférez les copier à la main.
leia-nao-apague = Ne formatez pas l’ancien ordinateur avant d’avoir tout vérifié sur le nouveau.

## Rapport du transfert (enregistré dans Documents)
rel-titulo = Rapport du transfert (Ulvane Trasmov)
rel-vindo = Provenance : { $computador }
rel-copiados = Copiés : { $qtd } ({ $tamanho })
rel-iguais = Déjà présents (identiques) : { $qtd }
rel-outro-nome = Enregistrés sous un autre nom : { $qtd }
rel-nao-copiados = Non copiés : { $qtd }
rel-lista-renomeados = Enregistrés sous un autre nom (un fichier différent portait déjà le même nom) :
rel-lista-falhas = Non copiés :
rel-lista-favoritos = Favoris à importer dans le navigateur (Favoris > Importer > Fichier HTML) :
