# Frases solo de las pantallas de Ulvane Trasmov (React). Las del motor (categorías, errores, nombres de archivos) están en rezudiz.ftl.
# Idioma: español.

## Barra superior y ventana
tb-seguranca = No se borra nada del PC antiguo · no se reemplaza nada en el PC nuevo · nada va a internet
tb-tema = Tema claro/oscuro
tb-idioma = Idioma
win-minimizar = Minimizar
win-maximizar = Maximizar
win-fechar = Cerrar

## Explicación de las categorías
cat-explica-email = Archivos de datos de Outlook (.pst) fuera de Documentos. Van a Documentos\Outlook Files en el PC nuevo. Cierre Outlook antes de empezar.
cat-explica-favoritos = De Chrome, Edge y Brave, en un archivo que cualquier navegador puede importar. No se escribe nada dentro del navegador nuevo.
cat-explica-programas = Los programas no se pueden copiar (dependen de la instalación y la activación). Se lleva la lista, y en el PC nuevo mostramos lo que falta reinstalar.

## Errores (pantallas)
err-cancelado = Cancelado. No se borró ni se reemplazó nada; lo que ya se había copiado sigue en la carpeta.
err-nao-existe = No encontramos: { $caminho }. ¿Se desconectó el disco?
err-leitura = No se pudo leer { $caminho } ({ $mensagem }).
err-leitura-sem-caminho = No se pudo leer el archivo ({ $mensagem }).
err-gravacao = No se pudo escribir en { $caminho } ({ $mensagem }). Compruebe que el disco tenga espacio y no esté protegido contra escritura.
err-destino-dentro = Esa carpeta está dentro de una de las carpetas que se van a copiar. Elija un disco externo, una memoria USB o una carpeta de red.
err-sem-espaco = No hay espacio suficiente en el destino: el paquete necesita { $precisa } y hay { $livre } libres. Use un disco más grande o lleve menos categorías.
err-pacote-invalido = Esta carpeta no tiene un paquete completo de Ulvane Trasmov ({ $motivo }). Elija la carpeta "Ulvane Trasmov - …" creada en el PC antiguo.
err-nada-escolhido = Marque al menos una categoría para llevar.

## Progreso
and-progresso = { $feitos } de { $total } archivos · { $copiado } de { $tamanho }
and-preparando = Preparando…
and-conferido = Cada archivo se comprueba después de copiarlo. Puede seguir usando el equipo.
btn-cancelar = Cancelar

## Inicio
inicio-h1 = Lleve sus cosas del PC antiguo al nuevo
inicio-lead = Documentos, fotos, música, vídeos, el Escritorio, el correo de Outlook y los marcadores de los navegadores, mediante un disco externo, una memoria USB o una carpeta de red. Cada archivo se comprueba y no se borra ni se reemplaza nada.
op-antigo-t = Este es el equipo antiguo
op-antigo-d = Veremos qué hay para llevar y crearemos el paquete de la mudanza en un disco externo o una carpeta de red. Aquí la app solo lee.
op-novo-t = Este es el equipo nuevo
op-novo-d = Indique el paquete creado en el PC antiguo. Mostramos lo que va a pasar antes de escribir, y no se reemplaza nada de lo que ya existe aquí.
passo-1 = Paso 1
passo-2 = Paso 2
promise-le-t = Solo lee el PC antiguo
promise-le-d = No se borra ni se cambia de sitio nada en el equipo antiguo.
promise-confere-t = Cada archivo, comprobado
promise-confere-d = Comparamos cada copia con el original al crear el paquete y al recibirlo.
promise-substitui-t = Nunca reemplaza
promise-substitui-d = Si ya existe un archivo distinto con el mismo nombre, el antiguo se guarda al lado, con "⁠({ $marca })⁠" en el nombre.
inicio-nota = Los programas no se copian de un equipo a otro: llevamos su lista, y en el PC nuevo mostramos lo que falta reinstalar.
foot-inicio = Todo ocurre en sus propios equipos.
btn-inicio = Inicio

## PC antiguo
dialog-destino = Elija el disco externo, la memoria USB o la carpeta de red
antigo-h1 = Qué llevar de este equipo
antigo-lead = Medimos sus carpetas sin abrir ni tocar nada. Desmarque lo que no quiera llevar.
medindo-h = Midiendo sus carpetas…
medindo-d = Solo leemos el tamaño de los archivos. No se cambia nada.
lbl-arquivos = { $n ->
    [one] { $qtd } archivo
   *[other] { $qtd } archivos
}
lbl-favoritos = { $n ->
    [one] marcador
   *[other] marcadores
}
lbl-programas = { $n ->
    [one] programa
   *[other] programas
}
nuvem-aviso = { $n ->
    [one] { $qtd } archivo está solo en la nube (OneDrive) y no va en el paquete: vuelve solo cuando inicie sesión con la misma cuenta en el PC nuevo.
   *[other] { $qtd } archivos están solo en la nube (OneDrive) y no van en el paquete: vuelven solos cuando inicie sesión con la misma cuenta en el PC nuevo.
}
firefox-aviso = Firefox está instalado. Sus marcadores llegan por la sincronización de Firefox (inicie sesión con la misma cuenta en el PC nuevo) o por Marcadores › Administrar marcadores › Exportar.
destino-h = Adónde va el paquete
selecionado = Seleccionado: { $tamanho }
destino-escolher = Elegir el disco externo, la memoria USB o la carpeta de red
destino-d = Necesita espacio para { $tamanho }. No puede ser una carpeta de este equipo que se vaya a copiar.
montando = Creando el paquete de la mudanza…
btn-preparar = Preparar la mudanza
destino-falta = Elija el destino para activar el botón.
foot-antigo = En este equipo la app solo lee. No se borra nada.
btn-medir = Volver a medir

## PC antiguo: paquete listo
pronto-h = El paquete de la mudanza está listo
pronto-d = No se borró nada de este equipo. Cada archivo se comprobó después de copiarlo.
pronto-h-parcial = { $n ->
    [one] El paquete está listo, pero { $qtd } archivo quedó fuera
   *[other] El paquete está listo, pero { $qtd } archivos quedaron fuera
}
pronto-d-parcial = No se borró nada de este equipo. Los archivos copiados se comprobaron; abajo está lo que quedó fuera, y por qué.
pronto-h-nada = Ningún archivo entró en el paquete
pronto-d-nada = No se borró nada de este equipo. Abajo está lo que falló, y por qué.
stat-arquivos = Archivos
stat-favoritos = Marcadores
stat-programas-lista = Programas en la lista
stat-nao-foram = No se llevaron
btn-abrir-pasta = Abrir la carpeta
falhas-h = Lo que no se llevó, y por qué
falhas-d = Normalmente es un archivo abierto en otro programa. Cierre el programa y vuelva a preparar la mudanza, o copie esos archivos a mano.
depois-h = Ahora, en el equipo nuevo
depois-1 = Conecte el disco (o abra la carpeta de red) en el PC nuevo.
depois-2 = Instale Ulvane Trasmov y elija "{ $opcao }".
depois-3 = Indique la carpeta del paquete. Verá lo que va a pasar antes de que se escriba nada.
depois-4 = No formatee ni se deshaga del PC antiguo hasta haberlo comprobado todo en el nuevo.
foot-antigo-pronto = El equipo antiguo sigue exactamente como estaba.

## PC nuevo
dialog-pacote = Elija la carpeta "Ulvane Trasmov - …" creada en el PC antiguo
novo-h1 = Recibir la mudanza en este equipo
novo-lead = Indique la carpeta del paquete. Antes de escribir, mostramos lo que va a llegar, lo que ya está aquí y lo que tendrá otro nombre.
pacote-escolher = Elegir la carpeta del paquete
pacote-d = La carpeta "Ulvane Trasmov - …" en el disco externo, la memoria USB o la red.
conferindo-h = Comprobando el paquete…
conferindo-d = Lo comparamos con lo que ya existe aquí. Todavía no se escribe nada.
ft-de = De
ft-para = Para
preparado-em = preparado el { $data }
este-computador = Este equipo
a-gravar = { $tamanho } por escribir
stat-vao-chegar = Van a llegar
stat-ja-aqui = Ya están aquí (idénticos)
stat-marca = Con "⁠({ $marca })⁠" en el nombre
stat-reinstalar = Programas por reinstalar
outro-nome-aviso = { $n ->
    [one] { $qtd } archivo tiene el mismo nombre que un archivo distinto que ya está aquí. Su archivo actual se queda como está; el del PC antiguo se guarda al lado, con "⁠({ $marca })⁠" en el nombre.
   *[other] { $qtd } archivos tienen el mismo nombre que otros archivos distintos que ya están aquí. Sus archivos actuales se quedan como están; los del PC antiguo se guardan al lado, con "⁠({ $marca })⁠" en el nombre.
}
inseguros-aviso = { $n ->
    [one] { $qtd } ruta del paquete apunta fuera de sus carpetas y se rechazará por seguridad.
   *[other] { $qtd } rutas del paquete apuntan fuera de sus carpetas y se rechazarán por seguridad.
}
recebendo = Recibiendo la mudanza…
btn-receber = Recibir la mudanza
foot-novo = No se reemplaza ni se borra nada de lo que ya existe en este equipo.

## PC nuevo: mudanza recibida
rel-h = Mudanza recibida
rel-d = Se comprobó cada archivo. No se reemplazó nada de lo que ya estaba aquí.
rel-h-parcial = { $n ->
    [one] La mudanza llegó, pero { $qtd } archivo no se copió
   *[other] La mudanza llegó, pero { $qtd } archivos no se copiaron
}
rel-d-parcial = No se reemplazó nada de lo que ya estaba aquí. Los archivos copiados se comprobaron; abajo está lo que no se copió, y por qué.
rel-h-nada = No se recibió nada
rel-d-nada = No se copió ningún archivo, y no se reemplazó nada de lo que ya estaba aquí. Abajo está lo que falló, y por qué.
stat-copiados = Copiados
stat-ja-estavam = Ya estaban aquí
stat-com-outro-nome = Con otro nombre
stat-nao-copiados = No copiados
btn-mostrar-relatorio = Mostrar el informe
fav-h = Importe sus marcadores
fav-d = En el navegador: Marcadores › Importar marcadores › Archivo HTML, y elija:
renomeados-h = Llegaron con otro nombre
renomeados-d = Ya había aquí un archivo distinto con el mismo nombre. Compárelos y quédese con el que prefiera.
programas-h = Programas por reinstalar
programas-d = Estaban en el PC antiguo y todavía no están aquí. Descargue cada uno del sitio web oficial del fabricante y actívelo con su licencia. Márquelos a medida que los instale.
nao-copiados-h = No copiados
foot-relatorio = No formatee el PC antiguo hasta haberlo comprobado todo aquí.

## Datos de ejemplo (solo fuera de la app, para revisar las pantallas)
ex-planilha-aberta = Finanzas/hoja de cálculo abierta.xlsx
ex-motivo-aberto = el archivo está abierto en otro programa
ex-conta-luz = Documentos/Facturas/2024/luz-octubre.pdf
ex-foto-viagem = Imágenes/Viaje 2023/IMG_2041.jpg
ex-orcamento = Escritorio/presupuesto reforma.xlsx
ex-curriculo = Documentos/Currículum final.docx
ex-lista-compras = Escritorio/lista de la compra.txt
ex-recibo = Documentos/Impuestos 2025/recibo.pdf
