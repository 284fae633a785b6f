# Ulvane Trasmov のエンジンのテキストです。画面は rezudiz-telas.ftl も読み込みます。
# 日本語。

## カテゴリ
cat-area-de-trabalho = デスクトップ
cat-documentos = ドキュメント
cat-imagens = ピクチャ
cat-musicas = ミュージック
cat-videos = ビデオ
cat-downloads = ダウンロード
cat-email = Outlook のメール（.pst）
cat-favoritos = ブラウザーのブックマーク
cat-programas = プログラムの一覧

## エラー
erro-cancelado = キャンセルしました。削除や上書きは一切していません
erro-nao-existe = 見つかりません：{ $caminho }
erro-leitura = { $caminho } を読み取れませんでした：{ $mensagem }
erro-gravacao = { $caminho } に書き込めませんでした：{ $mensagem }
erro-destino-dentro = 保存先 { $caminho } はコピーされるフォルダーの中にあります。外付けドライブか別のフォルダーを選んでください
erro-sem-espaco = 保存先の空き容量が足りません。{ $precisa } が必要ですが、空きは { $livre } です
erro-pacote-invalido = このフォルダーには Ulvane Trasmov の完全なパッケージがありません：{ $motivo }
erro-nada-escolhido = カテゴリが選ばれていません
erro-nao-confere = コピーが元のファイルと一致しません（ドライブの故障？）
erro-pastas-demais = 同じ名前のフォルダーが多すぎます
motivo-incompleto = 準備が完了していません
motivo-sem-manifesto = rezudiz.json ファイルがありません
motivo-ilegivel = rezudiz.json を読み取れません（{ $erro }）
motivo-versao-nova = 新しいバージョンの Ulvane Trasmov で作られたパッケージです。アプリを更新してください
falha-caminho-recusado = 安全のためパスを拒否しました
falha-danificado = パッケージ内のファイルが破損しています（元のファイルと一致しません）。古い PC からもう一度コピーしてください

## ファイルとフォルダーの名前（パッケージ内と新しい PC 上）
pc-antigo = 古い PC
marca-pc-antigo = 古い PC
marca-pc-antigo-n = 古い PC { $n }
arquivo-sem-nome = ファイル
pasta-favoritos = 古い PC のブックマーク
arq-favoritos = { $navegador } のブックマーク.html
arq-favoritos-perfil = { $navegador } のブックマーク ({ $perfil }).html
arq-programas = 古い PC のプログラム.txt
arq-leia-me = はじめにお読みください.txt
arq-relatorio = Ulvane Trasmov - 引っ越しレポート { $quando }.txt

## HTML に変換したブックマーク
fav-barra = ブックマークバー
fav-outros = その他のブックマーク
fav-celular = モバイルのブックマーク
fav-pasta = フォルダー
fav-comentario = Ulvane Trasmov で作成しました。ブラウザーの「ブックマーク > インポート」でインポートしてください。

## プログラムの一覧
prog-titulo = { $computador } にインストールされているプログラム（Ulvane Trasmov で作成）
prog-titulo-faltando = { $computador } にあった、再インストールが必要なプログラム（Ulvane Trasmov で作成）
prog-aviso = プログラムはパソコン間でコピーされません。それぞれメーカーの公式サイトから再インストールし、お持ちのライセンスで認証してください。

## パッケージの「はじめにお読みください」
leia-titulo = Ulvane Trasmov 引っ越しパッケージ
leia-origem = 移行元のパソコン：{ $computador }
leia-arquivos = ファイル：{ $qtd }（{ $tamanho }）
leia-receber = 新しいパソコンで受け取るには、Ulvane Trasmov をインストールし、「これは新しいパソコンです」を選んで、このフォルダーを指定してください。
leia-confere = アプリはファイルを 1 つずつ確認し、新しいパソコンにすでにあるものを上書きすることはありません。
leia-a-mao = 手作業でコピーしたい場合は、「arquivos」フォルダーにも以前と同じフォルダー構成でファイルが入っています。
leia-nao-apague = 新しいパソコンですべてを確認するまで、古いパソコンのデータを消去しないでください。

## 引っ越しレポート（ドキュメントに保存）
rel-titulo = 引っ越しレポート（Ulvane Trasmov）
rel-vindo = 移行元：{ $computador }
rel-copiados = コピーしたファイル：{ $qtd }（{ $tamanho }）
rel-iguais = すでにあったファイル（同一）：{ $qtd }
rel-outro-nome = 別の名前で保存したファイル：{ $qtd }
rel-nao-copiados = コピーできなかったファイル：{ $qtd }
rel-lista-renomeados = 別の名前で保存したファイル（同じ名前の別のファイルがすでにありました）：
rel-lista-falhas = コピーできなかったファイル：
rel-lista-favoritos = ブラウザーにインポートするブックマーク（ブックマーク > インポート > HTML ファイル）：
