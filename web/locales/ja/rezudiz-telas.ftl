# Ulvane Trasmov の画面（React）だけで使う文言。エンジンの文言（カテゴリ、エラー、ファイル名）は rezudiz.ftl にあります。
# 言語: 日本語

## 上部バーとウィンドウ
tb-seguranca = 古い PC からは何も削除しない · 新しい PC では何も上書きしない · インターネットには何も送らない
tb-tema = ライト／ダークテーマ
tb-idioma = 言語
win-minimizar = 最小化
win-maximizar = 最大化
win-fechar = 閉じる

## カテゴリの説明
cat-explica-email = ドキュメントの外にある Outlook データファイル（.pst）。新しい PC ではドキュメント\Outlook Files に入ります。先に Outlook を閉じてください。
cat-explica-favoritos = Chrome、Edge、Brave のブックマークを、どのブラウザーでもインポートできるファイルにします。新しいブラウザーの中には何も書き込みません。
cat-explica-programas = プログラムはコピーできません（インストールとライセンス認証が必要なため）。一覧を持っていき、新しい PC で再インストールが必要なものを表示します。

## エラー（画面）
err-cancelado = キャンセルしました。削除や上書きは一切していません。すでにコピーした分はフォルダーに残っています。
err-nao-existe = { $caminho } が見つかりません。ドライブが取り外されていませんか？
err-leitura = { $caminho } を読み取れませんでした（{ $mensagem }）。
err-leitura-sem-caminho = ファイルを読み取れませんでした（{ $mensagem }）。
err-gravacao = { $caminho } に書き込めませんでした（{ $mensagem }）。ドライブの空き容量が十分あるか、書き込み禁止になっていないかを確認してください。
err-destino-dentro = そのフォルダーは、コピーするフォルダーの中にあります。外付けドライブ、USB メモリ、またはネットワークフォルダーを選んでください。
err-sem-espaco = 保存先の空き容量が足りません。パッケージには { $precisa } が必要ですが、空きは { $livre } です。もっと大きなドライブを使うか、持っていくカテゴリを減らしてください。
err-pacote-invalido = このフォルダーには Ulvane Trasmov の完全なパッケージがありません（{ $motivo }）。古い PC で作成された「Ulvane Trasmov - …」フォルダーを選んでください。
err-nada-escolhido = 持っていくカテゴリを少なくとも 1 つ選んでください。

## 進行状況
and-progresso = { $total } 件中 { $feitos } 件 · { $tamanho } 中 { $copiado }
and-preparando = 準備しています…
and-conferido = 各ファイルはコピー後に確認されます。その間もパソコンを使い続けられます。
btn-cancelar = キャンセル

## スタート
inicio-h1 = 古い PC から新しい PC へ、データを引っ越しましょう
inicio-lead = ドキュメント、写真、音楽、ビデオ、デスクトップ、Outlook のメール、ブラウザーのブックマークを、外付けドライブ、USB メモリ、またはネットワークフォルダー経由で移します。各ファイルを確認し、何も削除・上書きしません。
op-antigo-t = これは古いパソコンです
op-antigo-d = 持っていけるものを調べ、外付けドライブまたはネットワークフォルダーに引っ越しパッケージを作ります。このパソコンでは読み取りだけを行います。
op-novo-t = これは新しいパソコンです
op-novo-d = 古い PC で作成したパッケージを指定してください。書き込む前に何が起きるかを表示し、ここにすでにあるものは何も上書きしません。
passo-1 = ステップ 1
passo-2 = ステップ 2
promise-le-t = 古い PC は読み取るだけ
promise-le-d = 古いパソコンでは何も削除せず、何も移動しません。
promise-confere-t = すべてのファイルを確認
promise-confere-d = パッケージを作るときも受け取るときも、各コピーを元のファイルと比較します。
promise-substitui-t = 上書きしない
promise-substitui-d = 同じ名前で中身の違うファイルがすでにある場合、古い方は名前に「({ $marca })」を付けて隣に置きます。
inicio-nota = プログラムはパソコン間でコピーできません。プログラムの一覧を持っていき、新しい PC で再インストールが必要なものを表示します。
foot-inicio = すべての処理はお使いのパソコンの中だけで行われます。
btn-inicio = スタート

## 古い PC
dialog-destino = 外付けドライブ、USB メモリ、またはネットワークフォルダーを選んでください
antigo-h1 = このパソコンから持っていくもの
antigo-lead = 何も開かず、何も変更せずにフォルダーのサイズを測ります。持っていかないものはチェックを外してください。
medindo-h = フォルダーのサイズを測っています…
medindo-d = ファイルのサイズを読み取るだけです。何も変更しません。
lbl-arquivos = { $n ->
   *[other] { $qtd } ファイル
}
lbl-favoritos = { $n ->
   *[other] ブックマーク
}
lbl-programas = { $n ->
   *[other] プログラム
}
nuvem-aviso = { $n ->
   *[other] { $qtd } 件のファイルはクラウド（OneDrive）にしかないため、パッケージには入りません。新しい PC で同じアカウントにサインインすると、自動的に戻ってきます。
}
firefox-aviso = Firefox がインストールされています。Firefox のブックマークは、Firefox Sync（新しい PC で同じアカウントにサインイン）か、「ブックマーク › ブックマークを管理 › エクスポート」で移せます。
destino-h = パッケージの保存先
selecionado = 選択中：{ $tamanho }
destino-escolher = 外付けドライブ、USB メモリ、またはネットワークフォルダーを選ぶ
destino-d = { $tamanho } の空き容量が必要です。コピー対象となるこのパソコンのフォルダーは選べません。
montando = 引っ越しパッケージを作成しています…
btn-preparar = 引っ越しを準備
destino-falta = 保存先を選ぶとボタンが使えるようになります。
foot-antigo = このパソコンでは読み取りだけを行います。何も削除しません。
btn-medir = もう一度測る

## 古い PC: パッケージ完成
pronto-h = 引っ越しパッケージができました
pronto-d = このパソコンからは何も削除していません。各ファイルはコピー後に確認済みです。
pronto-h-parcial = { $n ->
   *[other] パッケージはできましたが、{ $qtd } 件のファイルを入れられませんでした
}
pronto-d-parcial = このパソコンからは何も削除していません。コピーしたファイルはすべて確認済みです。入れられなかったものとその理由は下にあります。
pronto-h-nada = パッケージにファイルを入れられませんでした
pronto-d-nada = このパソコンからは何も削除していません。失敗したものとその理由は下にあります。
stat-arquivos = ファイル
stat-favoritos = ブックマーク
stat-programas-lista = 一覧のプログラム
stat-nao-foram = 移せなかったもの
btn-abrir-pasta = フォルダーを開く
falhas-h = 移せなかったものとその理由
falhas-d = たいていは、別のプログラムで開いているファイルです。そのプログラムを閉じてもう一度準備するか、手動でコピーしてください。
depois-h = 次は新しいパソコンで
depois-1 = 新しい PC にドライブを接続します（またはネットワークフォルダーを開きます）。
depois-2 = Ulvane Trasmov をインストールし、「{ $opcao }」を選びます。
depois-3 = パッケージのフォルダーを指定します。書き込む前に何が起きるかを確認できます。
depois-4 = 古い PC の初期化や処分は、新しい PC ですべてを確認してからにしてください。
foot-antigo-pronto = 古いパソコンは元のままです。

## 新しい PC
dialog-pacote = 古い PC で作成された「Ulvane Trasmov - …」フォルダーを選んでください
novo-h1 = このパソコンで引っ越しを受け取る
novo-lead = パッケージのフォルダーを指定してください。書き込む前に、届くもの、すでにあるもの、別の名前になるものを表示します。
pacote-escolher = パッケージのフォルダーを選ぶ
pacote-d = 外付けドライブ、USB メモリ、またはネットワーク上の「Ulvane Trasmov - …」フォルダー。
conferindo-h = パッケージを確認しています…
conferindo-d = ここにすでにあるものと比較しています。まだ何も書き込みません。
ft-de = 移行元
ft-para = 移行先
preparado-em = { $data } に作成
este-computador = このパソコン
a-gravar = { $tamanho } を書き込み予定
stat-vao-chegar = 届くファイル
stat-ja-aqui = すでにある（同一）
stat-marca = 名前に「({ $marca })」が付く
stat-reinstalar = 再インストール対象
outro-nome-aviso = { $n ->
   *[other] { $qtd } 件のファイルは、ここにある別のファイルと同じ名前です。今あるファイルはそのまま残り、古い PC のファイルは名前に「({ $marca })」を付けて隣に置かれます。
}
inseguros-aviso = { $n ->
   *[other] パッケージ内の { $qtd } 件のパスはフォルダーの外を指しているため、安全のために受け付けません。
}
recebendo = 引っ越しを受け取っています…
btn-receber = 引っ越しを受け取る
foot-novo = このパソコンにすでにあるものは、何も上書き・削除しません。

## 新しい PC: 受け取り完了
rel-h = 引っ越しを受け取りました
rel-d = 各ファイルを確認しました。ここにあったものは何も上書きしていません。
rel-h-parcial = { $n ->
   *[other] 引っ越しは届きましたが、{ $qtd } 件のファイルをコピーできませんでした
}
rel-d-parcial = ここにあったものは何も上書きしていません。コピーしたファイルはすべて確認済みです。コピーできなかったものとその理由は下にあります。
rel-h-nada = 何も受け取れませんでした
rel-d-nada = コピーできたファイルはありません。ここにあったものは何も上書きしていません。失敗したものとその理由は下にあります。
stat-copiados = コピー済み
stat-ja-estavam = すでにあった
stat-com-outro-nome = 別の名前で保存
stat-nao-copiados = コピーできなかった
btn-mostrar-relatorio = レポートを表示
fav-h = ブックマークをインポート
fav-d = ブラウザーで「ブックマーク › ブックマークのインポート › HTML ファイル」を開き、次のファイルを選びます：
renomeados-h = 別の名前で届いたファイル
renomeados-d = ここに同じ名前の別のファイルがすでにありました。比べて、残したい方を選んでください。
programas-h = 再インストールするプログラム
programas-d = 古い PC にあって、ここにはまだないプログラムです。それぞれメーカーの公式サイトからダウンロードし、お持ちのライセンスで認証してください。インストールしたものからチェックを付けていきましょう。
nao-copiados-h = コピーできなかったもの
foot-relatorio = 古い PC の初期化は、ここですべてを確認してからにしてください。

## サンプル データ（アプリの外で画面を確認するときだけ）
ex-planilha-aberta = 経理/開いている表.xlsx
ex-motivo-aberto = ファイルが別のプログラムで開かれています
ex-conta-luz = ドキュメント/請求書/2024/電気代-10月.pdf
ex-foto-viagem = ピクチャ/旅行 2023/IMG_2041.jpg
ex-orcamento = デスクトップ/リフォーム見積もり.xlsx
ex-curriculo = ドキュメント/履歴書_最終版.docx
ex-lista-compras = デスクトップ/買い物リスト.txt
ex-recibo = ドキュメント/確定申告 2025/領収書.pdf
