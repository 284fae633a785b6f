# Textos del motor de Ulvane Trasmov; las pantallas leen también rezudiz-telas.ftl.
# Español.

## Categorías
cat-area-de-trabalho = Escritorio
cat-documentos = Documentos
cat-imagens = Imágenes
cat-musicas = Música
cat-videos = Vídeos
cat-downloads = Descargas
cat-email = Correo de Outlook (.pst)
cat-favoritos = Marcadores de los navegadores
cat-programas = Lista de programas

## Errores
erro-cancelado = cancelado; no se borró ni se reemplazó nada
erro-nao-existe = no se encontró: { $caminho }
erro-leitura = no se pudo leer { $caminho }: { $mensagem }
erro-gravacao = no se pudo escribir { $caminho }: { $mensagem }
erro-destino-dentro = el destino { $caminho } está dentro de una carpeta que se va a copiar; elija un disco externo u otra carpeta
erro-sem-espaco = no hay espacio suficiente en el destino: se necesitan { $precisa } y hay { $livre } libres
erro-pacote-invalido = esta carpeta no contiene un paquete completo de Ulvane Trasmov: { $motivo }
erro-nada-escolhido = no se eligió ninguna categoría
erro-nao-confere = la copia no coincide con el original (¿disco defectuoso?)
erro-pastas-demais = demasiadas carpetas con el mismo nombre
motivo-incompleto = la preparación no terminó
motivo-sem-manifesto = falta el archivo rezudiz.json
motivo-ilegivel = rezudiz.json ilegible ({ $erro })
motivo-versao-nova = paquete de una versión más reciente de Ulvane Trasmov; actualice la app
falha-caminho-recusado = ruta rechazada por seguridad
falha-danificado = el archivo del paquete está dañado (no coincide con el original); cópielo de nuevo desde el PC antiguo

## Nombres de archivos y carpetas (en el paquete y en el PC nuevo)
pc-antigo = PC antiguo
marca-pc-antigo = PC antiguo
marca-pc-antigo-n = PC antiguo { $n }
arquivo-sem-nome = archivo
pasta-favoritos = Marcadores del PC antiguo
arq-favoritos = Marcadores de { $navegador }.html
arq-favoritos-perfil = Marcadores de { $navegador } ({ $perfil }).html
arq-programas = Programas del PC antiguo.txt
arq-leia-me = LEEME.txt
arq-relatorio = Ulvane Trasmov - informe de la mudanza { $quando }.txt

## Marcadores convertidos a HTML
fav-barra = Barra de marcadores
fav-outros = Otros marcadores
fav-celular = Marcadores del móvil
fav-pasta = Carpeta
fav-comentario = Generado por Ulvane Trasmov. Impórtelo en el navegador: Marcadores > Importar.

## Lista de programas
prog-titulo = Programas instalados en { $computador } (generado por Ulvane Trasmov)
prog-titulo-faltando = Programas por reinstalar que estaban en { $computador } (generado por Ulvane Trasmov)
prog-aviso = Los programas no se copian entre equipos: reinstale cada uno desde el sitio web oficial del fabricante y actívelo con su licencia.

## LEEME del paquete
leia-titulo = Paquete de mudanza de Ulvane Trasmov
leia-origem = Equipo de origen: { $computador }
leia-arquivos = Archivos: { $qtd } ({ $tamanho })
leia-receber = Para recibirlo en el equipo nuevo: instale Ulvane Trasmov, elija "Este es el equipo nuevo" y seleccione esta carpeta.
leia-confere = La app comprueba cada archivo y nunca reemplaza nada que ya exista en el equipo nuevo.
leia-a-mao = Los archivos también están en "arquivos", en las mismas carpetas que antes, si prefiere copiarlos a mano.
leia-nao-apague = No formatee el equipo antiguo hasta haberlo comprobado todo en el nuevo.

## Informe de la mudanza (guardado en Documentos)
rel-titulo = Informe de la mudanza (Ulvane Trasmov)
rel-vindo = Procedente de: { $computador }
rel-copiados = Copiados: { $qtd } ({ $tamanho })
rel-iguais = Ya estaban aquí (idénticos): { $qtd }
rel-outro-nome = Guardados con otro nombre: { $qtd }
rel-nao-copiados = No copiados: { $qtd }
rel-lista-renomeados = Guardados con otro nombre (ya había un archivo distinto con el mismo nombre):
rel-lista-falhas = No copiados:
rel-lista-favoritos = Marcadores para importar en el navegador (Marcadores > Importar > Archivo HTML):
