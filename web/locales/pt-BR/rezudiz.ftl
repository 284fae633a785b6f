# Textos do motor do Ulvane Trasmov; as telas leem também o rezudiz-telas.ftl.
# Português (Brasil): catálogo base; os outros idiomas devem ter as mesmas frases e as mesmas variáveis.

## Categorias
cat-area-de-trabalho = Área de Trabalho
cat-documentos = Documentos
cat-imagens = Imagens
cat-musicas = Músicas
cat-videos = Vídeos
cat-downloads = Downloads
cat-email = E-mails do Outlook (.pst)
cat-favoritos = Favoritos dos navegadores
cat-programas = Lista de programas

## Erros
erro-cancelado = cancelado; nada foi apagado nem substituído
erro-nao-existe = não encontrado: { $caminho }
erro-leitura = não foi possível ler { $caminho }: { $mensagem }
erro-gravacao = não foi possível gravar { $caminho }: { $mensagem }
erro-destino-dentro = o destino { $caminho } fica dentro de uma pasta que vai ser copiada; escolha um disco externo ou outra pasta
erro-sem-espaco = falta espaço no destino: precisa de { $precisa } e há { $livre } livres
erro-pacote-invalido = esta pasta não tem um pacote completo do Ulvane Trasmov: { $motivo }
erro-nada-escolhido = nenhuma categoria escolhida
erro-nao-confere = a cópia não confere com o original (disco com defeito?)
erro-pastas-demais = pastas demais com o mesmo nome
motivo-incompleto = a preparação não terminou
motivo-sem-manifesto = falta o arquivo rezudiz.json
motivo-ilegivel = rezudiz.json ilegível ({ $erro })
motivo-versao-nova = pacote de uma versão mais nova do Ulvane Trasmov; atualize o app
falha-caminho-recusado = caminho recusado por segurança
falha-danificado = o arquivo no pacote está danificado (não confere com o original); copie de novo do PC antigo

## Nomes de arquivos e pastas (no pacote e no PC novo)
pc-antigo = PC antigo
marca-pc-antigo = PC antigo
marca-pc-antigo-n = PC antigo { $n }
arquivo-sem-nome = arquivo
pasta-favoritos = Favoritos do PC antigo
arq-favoritos = Favoritos do { $navegador }.html
arq-favoritos-perfil = Favoritos do { $navegador } ({ $perfil }).html
arq-programas = Programas do PC antigo.txt
arq-leia-me = LEIA-ME.txt
arq-relatorio = Ulvane Trasmov - relatório da mudança { $quando }.txt

## Favoritos convertidos em HTML
fav-barra = Barra de favoritos
fav-outros = Outros favoritos
fav-celular = Favoritos do celular
fav-pasta = Pasta
fav-comentario = Gerado pelo Ulvane Trasmov. Importe no navegador: Favoritos > Importar.

## Lista de programas
prog-titulo = Programas instalados em { $computador } (gerado pelo Ulvane Trasmov)
prog-titulo-faltando = Programas para reinstalar, que estavam em { $computador } (gerado pelo Ulvane Trasmov)
prog-aviso = Programas não são copiados entre computadores: reinstale cada um pelo site oficial do fabricante e ative com a sua licença.

## LEIA-ME do pacote
leia-titulo = Pacote de mudança do Ulvane Trasmov
leia-origem = Computador de origem: { $computador }
leia-arquivos = Arquivos: { $qtd } ({ $tamanho })
leia-receber = Para receber no computador novo: instale o Ulvane Trasmov, escolha "Este é o computador novo" e aponte esta pasta.
leia-confere = O app confere cada arquivo e nunca substitui nada que já exista no computador novo.
leia-a-mao = Os arquivos também estão em "arquivos", nas mesmas pastas de antes, se você preferir copiar à mão.
leia-nao-apague = Não apague o computador antigo antes de conferir tudo no novo.

## Relatório da mudança (gravado em Documentos)
rel-titulo = Relatório da mudança (Ulvane Trasmov)
rel-vindo = Vindo de: { $computador }
rel-copiados = Copiados: { $qtd } ({ $tamanho })
rel-iguais = Já estavam aqui (iguais): { $qtd }
rel-outro-nome = Gravados com outro nome: { $qtd }
rel-nao-copiados = Não copiados: { $qtd }
rel-lista-renomeados = Gravados com outro nome (já havia um arquivo diferente com o mesmo nome):
rel-lista-falhas = Não copiados:
rel-lista-favoritos = Favoritos para importar no navegador (Favoritos > Importar > Arquivo HTML):
