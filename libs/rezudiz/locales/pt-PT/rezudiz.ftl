# Textos do motor do Ulvane Trasmov; os ecrãs leem também o rezudiz-telas.ftl.
# Português (Portugal).

## Categorias
cat-area-de-trabalho = Ambiente de Trabalho
cat-documentos = Documentos
cat-imagens = Imagens
cat-musicas = Música
cat-videos = Vídeos
cat-downloads = Transferências
cat-email = E-mails do Outlook (.pst)
cat-favoritos = Favoritos dos navegadores
cat-programas = Lista de programas

## Erros
erro-cancelado = cancelado; nada foi apagado nem substituído
erro-nao-existe = não encontrado: { $caminho }
erro-leitura = não foi possível ler { $caminho }: { $mensagem }
erro-gravacao = não foi possível gravar { $caminho }: { $mensagem }
erro-destino-dentro = o destino { $caminho } fica dentro de uma pasta que vai ser copiada; escolha um disco externo ou outra pasta
erro-sem-espaco = não há espaço suficiente no destino: são precisos { $precisa } e há { $livre } livres
erro-pacote-invalido = esta pasta não contém um pacote completo do Ulvane Trasmov: { $motivo }
erro-nada-escolhido = nenhuma categoria escolhida
erro-nao-confere = a cópia não corresponde ao original (disco com defeito?)
erro-pastas-demais = demasiadas pastas com o mesmo nome
motivo-incompleto = a preparação não terminou
motivo-sem-manifesto = falta o ficheiro rezudiz.json
motivo-ilegivel = rezudiz.json ilegível ({ $erro })
motivo-versao-nova = pacote de uma versão mais recente do Ulvane Trasmov; atualize a aplicação
falha-caminho-recusado = caminho recusado por segurança
falha-danificado = o ficheiro no pacote está danificado (não corresponde ao original); copie-o novamente do PC antigo

## Nomes de ficheiros e pastas (no pacote e no PC novo)
pc-antigo = PC antigo
marca-pc-antigo = PC antigo
marca-pc-antigo-n = PC antigo { $n }
arquivo-sem-nome = ficheiro
pasta-favoritos = Favoritos do PC antigo
arq-favoritos = Favoritos do { $navegador }.html
arq-favoritos-perfil = Favoritos do { $navegador } ({ $perfil }).html
arq-programas = Programas do PC antigo.txt
arq-leia-me = LEIA-ME.txt
arq-relatorio = Ulvane Trasmov - relatório da mudança { $quando }.txt

## Favoritos convertidos em HTML
fav-barra = Barra de favoritos
fav-outros = Outros favoritos
fav-celular = Favoritos do telemóvel
fav-pasta = Pasta
fav-comentario = Gerado pelo Ulvane Trasmov. Importe no navegador: Favoritos > Importar.

## Lista de programas
prog-titulo = Programas instalados em { $computador } (gerado pelo Ulvane Trasmov)
prog-titulo-faltando = Programas a reinstalar, que estavam em { $computador } (gerado pelo Ulvane Trasmov)
prog-aviso = Os programas não são copiados entre computadores: reinstale cada um a partir do site oficial do fabricante e ative-o com a sua licença.

## LEIA-ME do pacote
leia-titulo = Pacote de mudança do Ulvane Trasmov
leia-origem = Computador de origem: { $computador }
leia-arquivos = Ficheiros: { $qtd } ({ $tamanho })
leia-receber = Para receber no computador novo: instale o Ulvane Trasmov, escolha "Este é o computador novo" e indique esta pasta.
leia-confere = A aplicação verifica cada ficheiro e nunca substitui nada que já exista no computador novo.
leia-a-mao = Os ficheiros também estão em "arquivos", nas mesmas pastas de antes, se preferir copiá-los à mão.
leia-nao-apague = Não apague o computador antigo antes de verificar tudo no novo.

## Relatório da mudança (guardado em Documentos)
rel-titulo = Relatório da mudança (Ulvane Trasmov)
rel-vindo = Proveniente de: { $computador }
rel-copiados = Copiados: { $qtd } ({ $tamanho })
rel-iguais = Já estavam aqui (iguais): { $qtd }
rel-outro-nome = Guardados com outro nome: { $qtd }
rel-nao-copiados = Não copiados: { $qtd }
rel-lista-renomeados = Guardados com outro nome (já existia um ficheiro diferente com o mesmo nome):
rel-lista-falhas = Não copiados:
rel-lista-favoritos = Favoritos a importar no navegador (Favoritos > Importar > Ficheiro HTML):
