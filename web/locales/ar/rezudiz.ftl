# نصوص محرك Ulvane Trasmov؛ تقرأ الشاشات أيضًا rezudiz-telas.ftl.
# العربية.

## الفئات
cat-area-de-trabalho = سطح المكتب
cat-documentos = المستندات
cat-imagens = الصور
cat-musicas = الموسيقى
cat-videos = مقاطع الفيديو
cat-downloads = التنزيلات
cat-email = بريد Outlook الإلكتروني ‏(⁨.pst⁩)
cat-favoritos = مفضلات المتصفحات
cat-programas = قائمة البرامج

## الأخطاء
erro-cancelado = أُلغيت العملية؛ لم يُحذف أي شيء ولم يُستبدل
erro-nao-existe = غير موجود: ⁨{ $caminho }⁩
erro-leitura = تعذّرت قراءة ⁨{ $caminho }⁩: ⁨{ $mensagem }⁩
erro-gravacao = تعذّرت كتابة ⁨{ $caminho }⁩: ⁨{ $mensagem }⁩
erro-destino-dentro = الوجهة ⁨{ $caminho }⁩ موجودة داخل مجلد سيُنسخ؛ اختر قرصًا خارجيًا أو مجلدًا آخر
erro-sem-espaco = لا توجد مساحة كافية في الوجهة: المطلوب ⁨{ $precisa }⁩ والمتاح ⁨{ $livre }⁩
erro-pacote-invalido = لا يحتوي هذا المجلد على حزمة Ulvane Trasmov كاملة: ⁨{ $motivo }⁩
erro-nada-escolhido = لم تُختر أي فئة
erro-nao-confere = النسخة لا تطابق الأصل (هل القرص معطوب؟)
erro-pastas-demais = مجلدات كثيرة جدًا بالاسم نفسه
motivo-incompleto = لم يكتمل التحضير
motivo-sem-manifesto = الملف rezudiz.json مفقود
motivo-ilegivel = تتعذّر قراءة rezudiz.json ‏(⁨{ $erro }⁩)
motivo-versao-nova = الحزمة من إصدار أحدث من Ulvane Trasmov؛ حدّث التطبيق
falha-caminho-recusado = رُفض المسار حفاظًا على الأمان
falha-danificado = الملف الموجود في الحزمة تالف (لا يطابق الأصل)؛ انسخه مرة أخرى من الحاسوب القديم

## أسماء الملفات والمجلدات (في الحزمة وعلى الحاسوب الجديد)
pc-antigo = الحاسوب القديم
marca-pc-antigo = الحاسوب القديم
marca-pc-antigo-n = الحاسوب القديم { $n }
arquivo-sem-nome = ملف
pasta-favoritos = مفضلات الحاسوب القديم
arq-favoritos = مفضلات { $navegador }.html
arq-favoritos-perfil = مفضلات { $navegador } ({ $perfil }).html
arq-programas = برامج الحاسوب القديم.txt
arq-leia-me = اقرأني.txt
arq-relatorio = Ulvane Trasmov - { $quando } - تقرير النقل.txt

## المفضلات المحوّلة إلى HTML
fav-barra = شريط المفضلات
fav-outros = مفضلات أخرى
fav-celular = مفضلات الهاتف المحمول
fav-pasta = مجلد
fav-comentario = أنشأه Ulvane Trasmov. استورده في المتصفح: المفضلات > استيراد.

## قائمة البرامج
prog-titulo = البرامج المثبّتة على ⁨{ $computador }⁩ (أنشأها Ulvane Trasmov)
prog-titulo-faltando = البرامج التي يجب إعادة تثبيتها، وكانت على ⁨{ $computador }⁩ (أنشأها Ulvane Trasmov)
prog-aviso = لا تُنسخ البرامج بين الحواسيب: أعد تثبيت كل برنامج من الموقع الرسمي للشركة المصنّعة وفعّله بترخيصك.

## ملف اقرأني في الحزمة
leia-titulo = حزمة النقل من Ulvane Trasmov
leia-origem = الحاسوب المصدر: ⁨{ $computador }⁩
leia-arquivos = الملفات: ⁨{ $qtd }⁩ (⁨{ $tamanho }⁩)
leia-receber = للاستلام على الحاسوب الجديد: ثبّت Ulvane Trasmov، واختر "هذا هو الحاسوب الجديد"، ثم حدّد هذا المجلد.
leia-confere = يتحقق التطبيق من كل ملف ولا يستبدل أبدًا أي شيء موجود على الحاسوب الجديد.
leia-a-mao = الملفات موجودة أيضًا في "arquivos"، في المجلدات نفسها كما كانت من قبل، إن كنت تفضّل نسخها يدويًا.
leia-nao-apague = لا تمسح الحاسوب القديم قبل التحقق من كل شيء على الحاسوب الجديد.

## تقرير النقل (يُحفظ في المستندات)
rel-titulo = تقرير النقل (Ulvane Trasmov)
rel-vindo = قادم من: ⁨{ $computador }⁩
rel-copiados = الملفات المنسوخة: ⁨{ $qtd }⁩ (⁨{ $tamanho }⁩)
rel-iguais = موجودة هنا من قبل (متطابقة): ⁨{ $qtd }⁩
rel-outro-nome = محفوظة باسم آخر: ⁨{ $qtd }⁩
rel-nao-copiados = الملفات غير المنسوخة: ⁨{ $qtd }⁩
rel-lista-renomeados = محفوظة باسم آخر (كان هناك ملف مختلف بالاسم نفسه):
rel-lista-falhas = الملفات غير المنسوخة:
rel-lista-favoritos = مفضلات للاستيراد في المتصفح (المفضلات > استيراد > ملف HTML):
