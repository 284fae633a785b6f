#!/usr/bin/python3
# Loads the built page once in a WebKitGTK web view, the engine of the application's
# Linux window, and runs the steps of a script (roteiro*.js) in it one after the other,
# taking a snapshot where a step asks for one. Prints one JSON line per step, then one
# with every script error, failed load and policy violation seen, and exits 0 only when
# all steps passed and that list is empty.
#
# With --casca, the page gets the shell's injected bridge (ponte/injetada.js) and its
# messages reach a stand-in shell here, through the same WebKit message handler and
# receiver function the window host uses (ponte/protocolo.md). With --tamanho the window
# has that size instead of 1280x800. Each --antes script of the test's own runs at document
# start, before the page.
#
#   xvfb-run -a tests/webkit/janela.py URL ROTEIRO.js CAPTURAS_DIR [--casca INJETADA.js] [--tamanho 1024x560] [--antes SCRIPT.js]...
import json
import os
import sys

import gi

gi.require_version('Gtk', '3.0')
gi.require_version('WebKit2', '4.1')
gi.require_foreign('cairo')
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402

LARGURA, ALTURA = 1280, 800
LIMITE_DE_TEMPO_S = 180

# Installed before any script of the page: it keeps what went wrong where the steps can read it.
VIGIA = r"""
(() => {
  const erros = [];
  Object.defineProperty(window, '__erros_do_teste', { value: erros });
  addEventListener('error', (e) => erros.push(`error: ${e.message} at ${e.filename}:${e.lineno}`));
  addEventListener('unhandledrejection', (e) => erros.push(`unhandled rejection: ${String(e.reason)}`));
  document.addEventListener('securitypolicyviolation', (e) => erros.push(`policy: ${e.violatedDirective} ${e.blockedURI}`));
  for (const nivel of ['error', 'warn']) {
    const original = console[nivel];
    console[nivel] = (...partes) => {
      erros.push(`console.${nivel}: ${partes.map(String).join(' ')}`);
      original.apply(console, partes);
    };
  }
})();
"""


# A current file far wider than the progress card, so that the card has to cut it.
CAMINHO_LONGO = (
    'Documentos/Projetos de 2024/Clientes antigos/Relatórios trimestrais do escritório central/'
    'versão final revisada/orçamento-da-reforma-completo.xlsx'
)

# Names and paths that mix Arabic or Hebrew with Latin letters and digits, and two blanks in a row.
PACOTE_MISTO = 'E:\\Ulvane Trasmov - الحاسوب القديم - 2026-12-17 17h41'
ATUAL_MISTO = 'Músicas/with  two  spaces/09 - صورة العائلة.mp3'
ENSAIO_MISTO = {
    'computador': 'الحاسوب القديم',
    'criado_em': 1797530460,
    'novos': 12,
    'iguais': 3,
    'outro_nome': 3,
    'bytes': 52428800,
    'inseguros': 0,
    'favoritos': [],
    'firefox': False,
    'programas_faltando': [],
    'programas_instalados': 0,
}
# Paths longer than their column, that wrap over two or three lines in either window size.
FAVORITOS_LONGOS = [
    'C:\\Users\\سارة\\Documents\\مفضلات الحاسوب القديم\\مفضلات Chrome (الملف الشخصي 2).html',
    'C:\\Users\\ana\\Documents\\Favoritos do PC antigo\\Favoritos do Edge - cópia de 2026-12-17.html',
]
FALHA_LONGA = 'Documentos/مشاريع 2024/التقارير الفصلية للمكتب الرئيسي/النسخة النهائية - 2026-12-17/ميزانية الترميم الكاملة.xlsx'
RECEBIMENTO_MISTO = {
    'copiados': 12,
    'iguais': 3,
    'renomeados': [
        {'relativo': 'Músicas/09 - صورة العائلة.mp3', 'novo_nome': '09 - صورة العائلة (PC antigo).mp3'},
        {'relativo': 'Documentos/דוח 2024 שנתי.pdf', 'novo_nome': 'דוח 2024 שנתי (PC antigo).pdf'},
        {'relativo': 'Documentos/with  two  spaces.txt', 'novo_nome': 'with  two  spaces (PC antigo).txt'},
    ],
    'bytes': 12582912,
    'falhas': [
        {'categoria': 'documentos', 'relativo': 'Documentos/חשבונות/2024/חשמל 3.pdf', 'motivo': 'Acesso negado. (os error 5)'},
        {'categoria': 'documentos', 'relativo': FALHA_LONGA, 'motivo': 'Acesso negado. (os error 5)'},
    ],
    'favoritos': [
        'C:\\Users\\سارة\\Documents\\Favoritos do PC antigo\\Favoritos do Edge - الملف الشخصي 2.html',
        *FAVORITOS_LONGOS,
    ],
    'programas_faltando': [],
    'relatorio': 'C:\\Users\\سارة\\Documents\\Ulvane Trasmov - relatório da mudança 2026-12-17 18h02.txt',
}


class CascaFalsa:
    """The shell's side as far as the screens need it: a measurement; a build that sends
    progress with a long current file and then runs until it is cancelled; a package picker
    that answers a mixed path, whose first dry run finds no package there and whose second
    plans it; and a receive that sends progress with a mixed current file and answers with
    mixed names once the step asks with the stand-in command `teste|concluir_recebimento`."""

    def __init__(self, enviar):
        self.enviar = enviar
        self.inscricoes = {}
        self.preparo_pendente = None
        self.recebimento_pendente = None
        self.planos = 0

    def responder(self, id_, ok, valor):
        self.enviar({'tipo': 'resposta', 'id': id_, 'ok': ok, 'valor': valor})

    def emitir_progresso(self, feitos, atual=CAMINHO_LONGO):
        for id_, retorno in self.inscricoes.items():
            dados = {
                'etapa': 'copiando',
                'arquivos_feitos': feitos,
                'arquivos_total': 10,
                'bytes_feitos': feitos * 1048576,
                'bytes_total': 10485760,
                'atual': atual,
            }
            self.enviar({'tipo': 'evento', 'retorno': retorno, 'evento': {'nome': 'progresso', 'id': id_, 'dados': dados}})

    def receber(self, mensagem):
        if mensagem.get('tipo') != 'chamar':
            return
        id_, nome, args = mensagem['id'], mensagem['nome'], mensagem['args']
        if nome == 'sobre':
            self.responder(id_, True, {'url': 'https://exemplo.invalid', 'versao': '9.9.9'})
        elif nome == 'definir_idioma':
            self.responder(id_, True, args['codigo'])
        elif nome == 'analisar':
            self.responder(id_, True, MEDICAO)
        elif nome == 'dialogo|abrir':
            # The package picker's title names the package folder; the destination's does not.
            pacote = 'Ulvane Trasmov - …' in args.get('opcoes', {}).get('titulo', '')
            self.responder(id_, True, PACOTE_MISTO if pacote else 'E:\\')
        elif nome == 'planejar':
            self.planos += 1
            if self.planos == 1:
                self.responder(id_, False, {'erro': 'nao_existe', 'caminho': args['pacote']})
            else:
                self.responder(id_, True, ENSAIO_MISTO)
        elif nome == 'receber':
            self.recebimento_pendente = id_
            self.emitir_progresso(4, ATUAL_MISTO)
        elif nome == 'teste|concluir_recebimento':
            self.responder(self.recebimento_pendente, True, RECEBIMENTO_MISTO)
            self.responder(id_, True, None)
        elif nome == 'evento|ouvir':
            id_da_inscricao = len(self.inscricoes) + 1
            self.inscricoes[id_da_inscricao] = args['retorno']
            self.responder(id_, True, id_da_inscricao)
        elif nome == 'evento|parar':
            self.inscricoes.pop(args['id'], None)
            self.responder(id_, True, None)
        elif nome == 'preparar':
            self.preparo_pendente = id_
            for feitos in range(3):
                self.emitir_progresso(feitos)
        elif nome == 'cancelar':
            self.responder(id_, True, None)
            if self.preparo_pendente is not None:
                self.responder(self.preparo_pendente, False, {'erro': 'cancelado'})
                self.preparo_pendente = None
        else:
            self.responder(id_, False, f'Command {nome} not found')


CATEGORIAS = ['area_de_trabalho', 'documentos', 'imagens', 'musicas', 'videos', 'downloads', 'email', 'favoritos', 'programas']

# Only Documents holds anything.
MEDICAO = {
    'computador': 'PC-DE-TESTE',
    'categorias': [
        {
            'categoria': c,
            'nome': c,
            'pasta': 'C:\\Users\\שרה\\מסמכים\\דוח 2024 שנתי' if c == 'documentos' else 'C:\\Users\\teste',
            'arquivos': 5 if c == 'documentos' else 0,
            'bytes': 5 * 1048576 if c == 'documentos' else 0,
        }
        for c in CATEGORIAS
    ],
    'ignorados': {'so_na_nuvem': 0, 'atalhos_de_pasta': 0, 'sistema': 0, 'sem_acesso': 0},
    'favoritos': [],
    'firefox': False,
    'programas': [],
}


def no_inicio(fonte):
    """A script of the test's own, run at document start in the top frame, before the page's."""
    return WebKit2.UserScript.new(
        fonte, WebKit2.UserContentInjectedFrames.TOP_FRAME, WebKit2.UserScriptInjectionTime.START, None, None
    )


class Janela:
    def __init__(self, url, roteiro, capturas, ponte=None, tamanho=(LARGURA, ALTURA), antes=()):
        self.url = url
        self.roteiro = roteiro
        self.capturas = capturas
        self.falhas = []
        self.passos = []
        self.codigo_de_saida = 1

        # Nothing of the run may outlive it: storage lives in memory only.
        dados = WebKit2.WebsiteDataManager.new_ephemeral()
        contexto = WebKit2.WebContext.new_with_website_data_manager(dados)
        conteudo = WebKit2.UserContentManager()
        for script in (VIGIA, *antes, ponte):
            if script is not None:
                conteudo.add_script(no_inicio(script))
        if ponte is not None:
            conteudo.connect('script-message-received::ulvane', self.ao_receber_da_pagina)
            conteudo.register_script_message_handler('ulvane')
            self.casca = CascaFalsa(self.enviar_a_pagina)
        self.vista = WebKit2.WebView(web_context=contexto, user_content_manager=conteudo)
        self.vista.connect('load-changed', self.ao_carregar)
        self.vista.connect('load-failed', self.ao_falhar_a_carga)
        self.vista.connect('resource-load-started', self.ao_pedir_recurso)
        self.vista.connect('web-process-terminated', self.ao_morrer)

        self.janela = Gtk.Window()
        self.janela.set_default_size(*tamanho)
        self.janela.add(self.vista)
        self.janela.show_all()
        GLib.timeout_add_seconds(LIMITE_DE_TEMPO_S, self.ao_esgotar)
        self.vista.load_uri(url)

    def ao_receber_da_pagina(self, _conteudo, mensagem):
        self.casca.receber(json.loads(mensagem.get_js_value().to_string()))

    # As the window host does it: the message travels as the argument of a fixed function
    # body, never as script source.
    def enviar_a_pagina(self, mensagem):
        argumentos = GLib.Variant('a{sv}', {'m': GLib.Variant('s', json.dumps(mensagem, ensure_ascii=False))})
        self.vista.call_async_javascript_function(
            'return window.__ULVANE_RECEBER__(m)', -1, argumentos, None, None, None, None, None
        )

    def falhar(self, texto):
        self.falhas.append(texto)
        self.terminar()

    def terminar(self):
        print(json.dumps({'falhas': self.falhas}, ensure_ascii=False), flush=True)
        self.codigo_de_saida = 0 if not self.falhas else 1
        Gtk.main_quit()

    def ao_esgotar(self):
        self.falhar(f'the run took more than {LIMITE_DE_TEMPO_S} s')
        return False

    def ao_morrer(self, _vista, razao):
        self.falhar(f'the web process ended: {razao.value_nick}')

    def ao_falhar_a_carga(self, _vista, _evento, uri, erro):
        self.falhas.append(f'load failed: {uri}: {erro.message}')
        return False

    def ao_pedir_recurso(self, _vista, recurso, _pedido):
        recurso.connect('failed', lambda r, erro: self.falhas.append(f'resource failed: {r.get_uri()}: {erro.message}'))

    def ao_carregar(self, _vista, evento):
        if evento == WebKit2.LoadEvent.FINISHED and not self.passos:
            self.passos = ['inicio']
            self.rodar('inicio')

    def rodar(self, nome):
        corpo = f'{self.roteiro}\nreturn await PASSOS[nome]();'
        argumentos = GLib.Variant('a{sv}', {'nome': GLib.Variant('s', nome)})
        self.vista.call_async_javascript_function(corpo, -1, argumentos, None, None, None, self.ao_rodar, nome)

    def ao_rodar(self, vista, resultado, nome):
        try:
            valor = vista.call_async_javascript_function_finish(resultado)
        except GLib.Error as erro:
            self.falhar(f'step {nome}: {erro.message}')
            return
        saida = json.loads(valor.to_json(0))
        print(json.dumps({'passo': nome, **saida}, ensure_ascii=False), flush=True)
        self.falhas.extend(saida.get('erros', []))
        if saida.get('captura'):
            caminho = os.path.join(self.capturas, f"{saida['captura']}.png")
            vista.get_snapshot(
                WebKit2.SnapshotRegion.VISIBLE,
                WebKit2.SnapshotOptions.NONE,
                None,
                self.ao_fotografar,
                (caminho, saida.get('proximo')),
            )
        else:
            self.seguir(saida.get('proximo'))

    def ao_fotografar(self, vista, resultado, dados):
        caminho, proximo = dados
        try:
            vista.get_snapshot_finish(resultado).write_to_png(caminho)
        except GLib.Error as erro:
            self.falhar(f'snapshot {caminho}: {erro.message}')
            return
        self.seguir(proximo)

    def seguir(self, proximo):
        if proximo:
            self.passos.append(proximo)
            self.rodar(proximo)
        else:
            self.terminar()


def ler(caminho):
    with open(caminho, encoding='utf-8') as f:
        return f.read()


def valores(nome):
    """The values given for the option `nome`, in order; every option takes one."""
    return [valor for chave, valor in zip(sys.argv[4::2], sys.argv[5::2]) if chave == nome]


def opcao(nome, padrao=None):
    dados = valores(nome)
    return dados[0] if dados else padrao


def main():
    url, arquivo_do_roteiro, capturas = sys.argv[1:4]
    injetada = opcao('--casca')
    ponte = ler(injetada) if injetada else None
    tamanho = tuple(int(x) for x in opcao('--tamanho', f'{LARGURA}x{ALTURA}').split('x'))
    antes = [ler(arquivo) for arquivo in valores('--antes')]
    os.makedirs(capturas, exist_ok=True)
    # Every script starts from the same helpers, kept beside this file.
    aqui = os.path.dirname(os.path.abspath(__file__))
    ajudantes = '\n'.join(ler(os.path.join(aqui, nome)) for nome in ('ajudantes.js', 'ordem-na-tela.js'))
    janela = Janela(url, f'{ajudantes}\n{ler(arquivo_do_roteiro)}', capturas, ponte, tamanho, antes)
    Gtk.main()
    sys.exit(janela.codigo_de_saida)


if __name__ == '__main__':
    main()
