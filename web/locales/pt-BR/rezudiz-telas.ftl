# Frases só das telas do Ulvane Trasmov (React). As do motor (categorias, erros, nomes de arquivos) ficam em rezudiz.ftl.
# Idioma: português do Brasil (base).

## Barra de cima e janela
tb-seguranca = Nada é apagado do PC antigo · nada é substituído no PC novo · nada vai para a internet
tb-tema = Tema claro/escuro
tb-idioma = Idioma
win-minimizar = Minimizar
win-maximizar = Maximizar
win-fechar = Fechar

## Explicação das categorias
cat-explica-email = Arquivos de dados do Outlook (.pst) fora de Documentos. Vão para Documentos\Outlook Files no PC novo. Feche o Outlook antes.
cat-explica-favoritos = Do Chrome, do Edge e do Brave, num arquivo que qualquer navegador importa. Nada é gravado dentro do navegador novo.
cat-explica-programas = Programas não se copiam (dependem de instalação e ativação). Vai a lista, e no PC novo mostramos o que falta reinstalar.

## Erros (telas)
err-cancelado = Cancelado. Nada foi apagado nem substituído; o que já tinha sido copiado continua na pasta.
err-nao-existe = Não encontramos: { $caminho }. O disco foi desconectado?
err-leitura = Não foi possível ler { $caminho } ({ $mensagem }).
err-leitura-sem-caminho = Não foi possível ler o arquivo ({ $mensagem }).
err-gravacao = Não foi possível gravar em { $caminho } ({ $mensagem }). Confira se o disco tem espaço e não está protegido contra gravação.
err-destino-dentro = Essa pasta fica dentro de uma das pastas que vão ser copiadas. Escolha um disco externo, um pen drive ou uma pasta de rede.
err-sem-espaco = Falta espaço no destino: o pacote precisa de { $precisa } e há { $livre } livres. Use um disco maior ou leve menos categorias.
err-pacote-invalido = Esta pasta não tem um pacote completo do Ulvane Trasmov ({ $motivo }). Escolha a pasta "Ulvane Trasmov - …" criada no PC antigo.
err-nada-escolhido = Marque ao menos uma categoria para levar.

## Andamento
and-progresso = { $feitos } de { $total } arquivos · { $copiado } de { $tamanho }
and-preparando = Preparando…
and-conferido = Cada arquivo é conferido depois de copiado. Pode continuar usando o computador.
btn-cancelar = Cancelar

## Início
inicio-h1 = Leve as suas coisas do PC antigo para o novo
inicio-lead = Documentos, fotos, músicas, vídeos, a Área de Trabalho, os e-mails do Outlook e os favoritos dos navegadores, por um disco externo, um pen drive ou uma pasta de rede. Cada arquivo é conferido e nada é apagado nem substituído.
op-antigo-t = Este é o computador antigo
op-antigo-d = Vamos ver o que há para levar e montar o pacote da mudança num disco externo ou pasta de rede. Aqui o app só lê.
op-novo-t = Este é o computador novo
op-novo-d = Aponte o pacote criado no PC antigo. Mostramos o que vai acontecer antes de gravar, e nada que já existe aqui é substituído.
passo-1 = Passo 1
passo-2 = Passo 2
promise-le-t = Só lê o PC antigo
promise-le-d = Nada é apagado nem mudado de lugar no computador antigo.
promise-confere-t = Cada arquivo conferido
promise-confere-d = Comparamos cada cópia com o original, na ida e na volta.
promise-substitui-t = Nunca substitui
promise-substitui-d = Se já existe um arquivo diferente com o mesmo nome, o antigo chega ao lado, com "({ $marca })" no nome.
inicio-nota = Programas não se copiam de um computador para outro: levamos a lista deles, e no PC novo mostramos o que falta reinstalar.
foot-inicio = Tudo acontece nos seus computadores.
btn-inicio = Início

## PC antigo
dialog-destino = Escolha o disco externo, o pen drive ou a pasta de rede
antigo-h1 = O que levar deste computador
antigo-lead = Medimos as suas pastas sem abrir nem mexer em nada. Desmarque o que não quer levar.
medindo-h = Medindo as suas pastas…
medindo-d = Só lemos o tamanho dos arquivos. Nada é alterado.
lbl-arquivos = { $n ->
    [1] { $qtd } arquivo
   *[other] { $qtd } arquivos
}
lbl-favoritos = { $n ->
    [1] favorito
   *[other] favoritos
}
lbl-programas = { $n ->
    [1] programa
   *[other] programas
}
nuvem-aviso = { $n ->
    [1] { $qtd } arquivo está só na nuvem (OneDrive) e não vai no pacote: ele volta sozinho quando você entrar na mesma conta no PC novo.
   *[other] { $qtd } arquivos estão só na nuvem (OneDrive) e não vão no pacote: eles voltam sozinhos quando você entrar na mesma conta no PC novo.
}
firefox-aviso = O Firefox está instalado. Os favoritos dele vêm pela sincronização do Firefox (entre na mesma conta no PC novo) ou por Favoritos › Gerenciar › Exportar.
destino-h = Para onde vai o pacote
selecionado = Selecionado: { $tamanho }
destino-escolher = Escolher o disco externo, pen drive ou pasta de rede
destino-d = Precisa ter espaço para { $tamanho }. Não pode ser uma pasta deste computador que vai ser copiada.
montando = Montando o pacote da mudança…
btn-preparar = Preparar a mudança
destino-falta = Escolha o destino para liberar o botão.
foot-antigo = Neste computador o app só lê. Nada é apagado.
btn-medir = Medir de novo

## PC antigo: pacote pronto
pronto-h = O pacote da mudança está pronto
pronto-d = Nada foi apagado deste computador. Cada arquivo foi conferido depois de copiado.
pronto-h-parcial = { $n ->
    [1] O pacote está pronto, mas { $qtd } arquivo ficou de fora
   *[other] O pacote está pronto, mas { $qtd } arquivos ficaram de fora
}
pronto-d-parcial = Nada foi apagado deste computador. Os arquivos copiados foram conferidos; abaixo está o que ficou de fora, e por quê.
pronto-h-nada = Nenhum arquivo entrou no pacote
pronto-d-nada = Nada foi apagado deste computador. Abaixo está o que falhou, e por quê.
stat-arquivos = Arquivos
stat-favoritos = Favoritos
stat-programas-lista = Programas na lista
stat-nao-foram = Não foram
btn-abrir-pasta = Abrir a pasta
falhas-h = O que não foi, e por quê
falhas-d = Em geral é um arquivo aberto em outro programa. Feche o programa e prepare de novo, ou copie esses à mão.
depois-h = Agora, no computador novo
depois-1 = Conecte o disco (ou abra a pasta de rede) no PC novo.
depois-2 = Instale o Ulvane Trasmov e escolha "{ $opcao }".
depois-3 = Aponte a pasta do pacote. Você vê o que vai acontecer antes de gravar.
depois-4 = Só formate ou desfaça-se do PC antigo depois de conferir tudo no novo.
foot-antigo-pronto = O computador antigo continua exatamente como estava.

## PC novo
dialog-pacote = Escolha a pasta "Ulvane Trasmov - …" criada no PC antigo
novo-h1 = Receber a mudança neste computador
novo-lead = Aponte a pasta do pacote. Antes de gravar, mostramos o que vai chegar, o que já está aqui e o que vai ficar com outro nome.
pacote-escolher = Escolher a pasta do pacote
pacote-d = A pasta "Ulvane Trasmov - …" no disco externo, pen drive ou rede.
conferindo-h = Conferindo o pacote…
conferindo-d = Comparamos com o que já existe aqui. Nada é gravado ainda.
ft-de = De
ft-para = Para
preparado-em = preparado em { $data }
este-computador = Este computador
a-gravar = { $tamanho } a gravar
stat-vao-chegar = Vão chegar
stat-ja-aqui = Já estão aqui (iguais)
stat-marca = Com "({ $marca })" no nome
stat-reinstalar = Programas a reinstalar
outro-nome-aviso = { $n ->
    [1] { $qtd } arquivo tem o mesmo nome de um arquivo diferente que já está aqui. O seu arquivo atual fica como está; o do PC antigo chega ao lado, com "({ $marca })" no nome.
   *[other] { $qtd } arquivos têm o mesmo nome de um arquivo diferente que já está aqui. O seu arquivo atual fica como está; o do PC antigo chega ao lado, com "({ $marca })" no nome.
}
inseguros-aviso = { $n ->
    [1] { $qtd } caminho do pacote aponta para fora das suas pastas e será recusado por segurança.
   *[other] { $qtd } caminhos do pacote apontam para fora das suas pastas e serão recusados por segurança.
}
recebendo = Recebendo a mudança…
btn-receber = Receber a mudança
foot-novo = Nada que já existe neste computador é substituído ou apagado.

## PC novo: mudança recebida
rel-h = Mudança recebida
rel-d = Cada arquivo foi conferido. Nada que já estava aqui foi substituído.
rel-h-parcial = { $n ->
    [1] A mudança chegou, mas { $qtd } arquivo não foi copiado
   *[other] A mudança chegou, mas { $qtd } arquivos não foram copiados
}
rel-d-parcial = Nada que já estava aqui foi substituído. Os arquivos copiados foram conferidos; abaixo está o que não foi copiado, e por quê.
rel-h-nada = Nada foi recebido
rel-d-nada = Nenhum arquivo foi copiado, e nada que já estava aqui foi substituído. Abaixo está o que falhou, e por quê.
stat-copiados = Copiados
stat-ja-estavam = Já estavam aqui
stat-com-outro-nome = Com outro nome
stat-nao-copiados = Não copiados
btn-mostrar-relatorio = Mostrar o relatório
fav-h = Importe os seus favoritos
fav-d = No navegador: Favoritos › Importar favoritos › Arquivo HTML, e escolha:
renomeados-h = Chegaram com outro nome
renomeados-d = Já havia aqui um arquivo diferente com o mesmo nome. Compare e fique com o que preferir.
programas-h = Programas para reinstalar
programas-d = Estavam no PC antigo e ainda não estão aqui. Baixe cada um do site oficial do fabricante e ative com a sua licença. Marque conforme for instalando.
nao-copiados-h = Não copiados
foot-relatorio = Só formate o PC antigo depois de conferir tudo aqui.

## Dados de exemplo (só fora do app, para conferir as telas)
ex-planilha-aberta = Financeiro/planilha aberta.xlsx
ex-motivo-aberto = o arquivo está aberto em outro programa
ex-conta-luz = Documentos/Contas/2024/luz-outubro.pdf
ex-foto-viagem = Imagens/Viagem 2023/IMG_2041.jpg
ex-orcamento = Área de Trabalho/orçamento reforma.xlsx
ex-curriculo = Documentos/Currículo final.docx
ex-lista-compras = Área de Trabalho/lista de compras.txt
ex-recibo = Documentos/IRPF 2025/recibo.pdf
