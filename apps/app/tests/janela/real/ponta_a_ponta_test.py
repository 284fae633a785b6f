"""The whole application as its user meets it: the real program (the automation build) in a real
X server, driven only through its own page, with clicks and keys on the page's controls, the
folder picker answered as a person would answer it, and the real bridge and engine behind.

    ponta_a_ponta_test.py --programa <automation build> --capturas <dir>

An old PC with names in several scripts and a Chromium bookmarks file builds a package; a new PC
that already holds some of those files receives it; another new PC receives a damaged copy and
stops a receive half way. After each step the files on disk are held against what the screens
said. Every step is photographed in the light and the dark theme, the report also in Arabic,
into the folder given (under the build folder: pictures are not kept in git).

Each PC gets its own profile (ULVANE_TRASMOV_PERFIL) and home under a temporary folder; nothing
touches the machine's real user folders."""

import argparse
import base64
import hashlib
import json
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from fractions import Fraction
from pathlib import Path

AQUI = Path(__file__).resolve().parent
sys.path.insert(0, str(AQUI))
from janela_real_test import ambiente, encerrar, esperar, esperar_pagina, filhos_de, gravar  # noqa: E402
from webdriver import Motorista  # noqa: E402

RAIZ_DO_PROJETO = AQUI.parents[4]
ARGS = None
ELEMENTO = "element-6066-11e4-a52e-4f735466cecf"
COMPUTADOR = "PC-ANTIGO"


class Catalogo:
    """The texts the user reads in one language, from the page's two catalogues: plain
    messages and the ones that choose a variant by a number (their exact-number and default
    variants, which is all the pt-BR texts checked here need)."""

    def __init__(self, *arquivos):
        self.frases = {}
        for arquivo in arquivos:
            self._ler(arquivo.read_text(encoding="utf-8").splitlines())

    def _ler(self, linhas):
        i = 0
        while i < len(linhas):
            m = re.fullmatch(r"([a-z][a-z0-9-]*) = (.*)", linhas[i])
            i += 1
            if not m:
                continue
            id_, valor = m.groups()
            seletor = re.fullmatch(r"\{ \$(\w+) ->", valor)
            if not seletor:
                self.frases[id_] = valor
                continue
            variantes = {}
            while i < len(linhas) and linhas[i].strip() != "}":
                v = re.fullmatch(r"\s*(\*?)\[(\w+)\] (.*)", linhas[i])
                if v:
                    variantes[v[2]] = v[3]
                    if v[1]:
                        variantes["*"] = v[3]
                i += 1
            i += 1
            self.frases[id_] = (seletor[1], variantes)

    def __call__(self, id_, **args):
        frase = self.frases[id_]
        if isinstance(frase, tuple):
            seletor, variantes = frase
            frase = variantes.get(str(args[seletor]), variantes["*"])
        return re.sub(r"\{ \$(\w+) \}", lambda m: str(args[m[1]]), frase)

    def padrao(self, id_, **grupos):
        """The message as a regular expression, each argument a named group."""
        marcas = {nome: f"QZ{nome}QZ" for nome in grupos}
        texto = re.escape(self(id_, **marcas))
        for nome, grupo in grupos.items():
            texto = texto.replace(marcas[nome], f"(?P<{nome}>{grupo})")
        return re.compile(texto)


def catalogo(codigo):
    pasta = RAIZ_DO_PROJETO / "web" / "locales" / codigo
    return Catalogo(pasta / "rezudiz-telas.ftl", pasta / "rezudiz.ftl")


# Numbers and sizes as pt-BR writes them: the engine's rules, which the page shares.
def inteiro(n):
    return f"{n:,}".replace(",", ".")


def tamanho(n):
    if n < 1024:
        return f"{inteiro(n)} bytes"
    v, u = Fraction(n, 1024), 1
    while u < 4 and v >= 1024:
        v, u = v / 1024, u + 1
    unidade = ("", "KB", "MB", "GB", "TB")[u]
    if v >= 100:
        return f"{round(v)} {unidade}"
    decimos = round(v * 10)
    return f"{decimos // 10},{decimos % 10} {unidade}"


NUMERO = r"[\d.]+"
TAMANHO = r"[\d.,]+ (?:bytes|KB|MB|GB|TB)"


def conteudo(semente, quantos):
    bloco = hashlib.sha256(semente.encode()).digest()
    return (bloco * (quantos // len(bloco) + 1))[:quantos]


# Where each file category lives in a profile on this machine: read on the old PC, written on
# the new one (mail files arrive under Documents).
ORIGEM = {
    "area_de_trabalho": "Desktop",
    "documentos": "Documents",
    "imagens": "Pictures",
    "musicas": "Music",
    "videos": "Videos",
    "downloads": "Downloads",
    "email": "AppData/Local/Microsoft/Outlook",
}
DESTINO = dict(ORIGEM, email="Documents/Outlook Files")
NOMES = {c: "cat-" + c.replace("_", "-") for c in [*ORIGEM, "favoritos", "programas"]}

# The old PC: names with accents, in Japanese and Arabic and with an emoji; one file over 1 MiB,
# in a folder two levels down, so that it is copied in several chunks.
PC_ANTIGO = {
    ("area_de_trabalho", "lista de tarefas.txt"): 300,
    ("documentos", "relatório anual.txt"): 2_000,
    ("documentos", "日本語のメモ.txt"): 777,
    ("documentos", "igual.txt"): 1_234,
    ("documentos", "festa 🎉 convite.txt"): 99,
    ("documentos", "projetos/2024/orçamento.csv"): 4_321,
    ("documentos", "projetos/mapa grande.bin"): 1_572_864 + 123,
    ("imagens", "férias/صورة العائلة.png"): 50_000,
    ("imagens", "férias/praia.jpg"): 30_000,
    ("musicas", "canção.mp3"): 70_000,
    ("videos", "vídeo curto.mp4"): 90_000,
    ("downloads", "instalador.zip"): 12_345,
    ("email", "caixa de correio.pst"): 8_192,
}
DESMARCADA = "videos"
# Added for the cancelled build and receive only: enough work to be caught in the middle.
GRANDES = {("downloads", f"grandes/parte-{i:02}.bin"): 8 << 20 for i in range(1, 9)}
FAVORITOS = AQUI / "dados" / "Bookmarks"


def bytes_de(arquivos):
    return {chave: conteudo("/".join(chave), quantos) for chave, quantos in arquivos.items()}


def montar_pc_antigo(perfil, arquivos):
    for (categoria, relativo), dados in arquivos.items():
        gravar(perfil / ORIGEM[categoria] / relativo, dados)
    # Not a mail data file: the mail category takes only .pst.
    gravar(perfil / ORIGEM["email"] / "configuração.xml", b"<x/>")
    chrome = perfil / "AppData/Local/Google/Chrome/User Data/Default/Bookmarks"
    chrome.parent.mkdir(parents=True)
    shutil.copy(FAVORITOS, chrome)


def escapar_html(texto):
    for de, para in (("&", "&amp;"), ("<", "&lt;"), (">", "&gt;"), ('"', "&quot;")):
        texto = texto.replace(de, para)
    return texto


def favoritos_do_chromium():
    """The links of the bookmarks fixture, and the lines its HTML must hold, in order: each
    folder's heading and each link, four more spaces in for each level."""
    links, linhas = [], []

    def no(item, nivel):
        recuo = " " * 4 * nivel
        # Chromium counts microseconds from 1601; the HTML, seconds from 1970.
        data = f' ADD_DATE="{(int(item["date_added"]) - 11644473600000000) // 1000000}"' \
            if "date_added" in item else ""
        if item.get("type") == "folder":
            linhas.append(f"{recuo}<DT><H3{data}>{escapar_html(item['name'])}</H3>")
            for filho in item.get("children", []):
                no(filho, nivel + 1)
        elif item.get("type") == "url":
            links.append(item)
            linhas.append(f'{recuo}<DT><A HREF="{escapar_html(item["url"])}"{data}>'
                          f'{escapar_html(item["name"] or item["url"])}</A>')

    raizes = json.loads(FAVORITOS.read_text(encoding="utf-8"))["roots"]
    for raiz in ("bookmark_bar", "other", "synced"):
        no(raizes[raiz], 1)
    return links, linhas


def listagem(raiz):
    """Every file under `raiz`: its path relative to `raiz`, size and SHA-256."""
    return {
        a.relative_to(raiz).as_posix(): (a.stat().st_size, hashlib.sha256(a.read_bytes()).hexdigest())
        for a in raiz.rglob("*")
        if a.is_file()
    }


def largura(titulo):
    return sum(2 if ord(c) >= 0x2E80 else 1 for c in titulo)


def titulos_das_janelas():
    """The title of each window the window manager shows, as UTF-8: xdotool reads WM_NAME,
    which in a locale that is not installed cannot hold a title such as the picker's, with its
    "…", and then finds no such window."""
    clientes = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], capture_output=True,
                              text=True).stdout
    ids = re.findall(r"0x[0-9a-f]+", clientes)
    titulos = {}
    for janela in ids:
        saida = subprocess.run(["xprop", "-id", janela, "_NET_WM_NAME"], capture_output=True,
                               text=True).stdout
        m = re.fullmatch(r'_NET_WM_NAME\(UTF8_STRING\) = "(.*)"\n', saida)
        if m:
            titulos[janela] = texto_do_xprop(m[1])
    return titulos


def texto_do_xprop(citado):
    """A string as xprop quotes it: backslash escapes, and octal ones for the bytes of
    characters outside its locale."""
    partes = re.split(r"(\\[0-7]{3}|\\.)", citado)
    saida = b"".join(
        bytes([int(p[1:], 8)]) if re.fullmatch(r"\\[0-7]{3}", p)
        else p[1:].encode() if p.startswith("\\") else p.encode()
        for p in partes)
    return saida.decode("utf-8", "replace")


# Helpers the page-side scripts share. Texts are compared without bidirectional isolates and
# marks and with white space collapsed, the way they read.
JS = r"""
const limpo = (t) => (t || '').replace(/[\u2066-\u2069\u200e\u200f]/g, '').replace(/\s+/g, ' ').trim();
const texto_da_pagina = () => limpo(document.body.textContent);
const com_texto = (seletor, texto) =>
  [...document.querySelectorAll(seletor)].filter((e) => limpo(e.textContent).includes(texto));
// The first element that holds exactly this text and no child that does: a label of the
// results comes before a heading of the same words further down.
const rotulado = (texto) =>
  [...document.querySelectorAll('main *')].find(
    (e) => limpo(e.textContent) === texto && ![...e.children].some((c) => limpo(c.textContent) === texto),
  ) || null;
const caixa = (nome) =>
  [...document.querySelectorAll('[role=checkbox]')].find((e) => e.getAttribute('aria-label') === nome) || null;
"""


class Usuario:
    """A person in front of one running program: reads the page, clicks and types on it, answers
    the folder picker, and photographs what the window shows."""

    def __init__(self, sessao, t, capturas):
        self.s = sessao
        self.t = t
        # The texts of the language the page shows now.
        self.textos = t
        self.capturas = capturas

    def js(self, corpo, *args):
        return self.s.script(JS + corpo, *args)

    def texto(self):
        return self.js("return texto_da_pagina()")

    def ver(self, texto, tempo=60):
        esperar(lambda: texto in self.texto(), tempo=tempo, o_que=repr(texto))

    def clicar(self, elemento):
        self.s.pedir("POST", f"/element/{elemento[ELEMENTO]}/click", {})

    def teclar(self, elemento, teclas):
        self.s.pedir("POST", f"/element/{elemento[ELEMENTO]}/value", {"text": teclas})

    def botao(self, texto, tempo=60):
        return esperar(
            lambda: self.js("return com_texto('button', arguments[0]).find((b) => !b.disabled) || null", texto),
            tempo=tempo, o_que=f"the button {texto!r}")

    def apertar(self, texto, tempo=60):
        self.clicar(self.botao(texto, tempo))

    def valor(self, rotulo):
        """The figure shown under a results label."""
        return self.js("const r = rotulado(arguments[0]);"
                       " return r && r.nextElementSibling ? limpo(r.nextElementSibling.textContent) : null",
                       rotulo)

    def caixa(self, nome):
        return self.js("return caixa(arguments[0])", nome)

    def marcada(self, nome):
        return self.js("return caixa(arguments[0]).getAttribute('aria-checked')", nome) == "true"

    def linha(self, nome):
        """The text of the category row whose check box is named `nome`."""
        return self.js("const c = caixa(arguments[0]); return c ? limpo(c.closest('li').textContent) : null", nome)

    def idioma(self, codigo):
        self.clicar(self.js("return document.querySelector(`select option[value='${arguments[0]}']`)", codigo))
        esperar(lambda: self.s.script("return document.documentElement.lang") == codigo, o_que=codigo)
        self.textos = catalogo(codigo)

    def tema(self):
        escuro = self.s.script("return document.documentElement.classList.contains('dark')")
        return "escuro" if escuro else "claro"

    def trocar_tema(self):
        antes = self.tema()
        self.clicar(self.js("return [...document.querySelectorAll('button')]"
                            ".find((b) => b.getAttribute('aria-label') === arguments[0])", self.textos("tb-tema")))
        esperar(lambda: self.tema() != antes, o_que="the other theme")

    def responder_seletor(self, titulo, pasta):
        """Waits for the folder picker with this title, types the folder into its location bar
        and accepts it, as a person would."""

        def dialogo():
            return next((janela for janela, nome in titulos_das_janelas().items() if nome == titulo), None)

        try:
            janela = esperar(dialogo, o_que=f"the folder picker {titulo!r}")
        except AssertionError as e:
            raise AssertionError(f"{e}; windows shown: {list(titulos_das_janelas().values())}") from None
        subprocess.run(["xdotool", "windowactivate", "--sync", janela], check=True)
        for tentativa in range(3):
            subprocess.run(["xdotool", "key", "ctrl+l", "ctrl+a"], check=True)
            subprocess.run(["xdotool", "type", "--delay", "10", str(pasta)], check=True)
            # The location bar completes a folder's name by itself, with a "/" that a Return
            # would take before the choice; Delete drops it, and is harmless when nothing was
            # added. A completion that comes later still is met by typing again.
            time.sleep(0.5)
            subprocess.run(["xdotool", "key", "Delete", "Return"], check=True)
            try:
                esperar(lambda: dialogo() is None, tempo=5 if tentativa < 2 else 30,
                        o_que="the picker to close")
                return
            except AssertionError:
                if tentativa == 2:
                    subprocess.run(["import", "-window", "root", str(self.capturas / "seletor-aberto.png")])
                    raise

    def vigiar(self, titulo):
        """From now on, keeps each text the page shows while a card with this title is up."""
        self.js("""
            const titulo = arguments[0];
            window.__vistos = [];
            if (window.__vigia) window.__vigia.disconnect();
            window.__vigia = new MutationObserver(() => {
              const t = texto_da_pagina();
              const vistos = window.__vistos;
              if (t.includes(titulo) && vistos[vistos.length - 1] !== t && vistos.length < 5000) vistos.push(t);
            });
            window.__vigia.observe(document.body, {subtree: true, childList: true, characterData: true, attributes: true});
            return 1;
        """, titulo)

    def vistos(self):
        return self.s.script("return window.__vistos")

    def fotografar(self, nome, parado=True):
        """The web view as it is drawn, once the fonts are in and, for a view that stands still,
        the transitions are over (a running card's bar moves on every update)."""
        self.s.aguardar("""
            await document.fonts.ready;
            if (!arguments[0]) return;
            await Promise.all(document.getAnimations()
              .filter((a) => a.effect && a.effect.getComputedTiming().iterations !== Infinity)
              .map((a) => a.finished.catch(() => {})));
            await new Promise((pronto) => requestAnimationFrame(() => requestAnimationFrame(pronto)));
        """, parado)
        png = base64.b64decode(self.s.pedir("GET", "/screenshot"))
        numero = len(list(self.capturas.glob("*.png"))) + 1
        (self.capturas / f"{numero:02}-{nome}.png").write_bytes(png)

    def fotografar_nos_dois_temas(self, nome):
        for _ in range(2):
            self.fotografar(f"{nome}-{self.tema()}")
            self.trocar_tema()


class PontaAPonta(unittest.TestCase):
    """Run in order: the old PC's packages are what the new PCs receive."""

    pacotes = {}

    @classmethod
    def setUpClass(cls):
        cls.t = catalogo("pt-BR")
        cls.raiz = Path(tempfile.mkdtemp(prefix="ulvane-ponta-"))
        cls.capturas = Path(ARGS.capturas)
        shutil.rmtree(cls.capturas, ignore_errors=True)
        cls.capturas.mkdir(parents=True)
        cls.arquivos = bytes_de(PC_ANTIGO)
        cls.grandes = bytes_de(GRANDES)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.raiz, ignore_errors=True)

    def abrir(self, nome, perfil, **variaveis):
        """Starts the program for one PC; it is closed when the test ends."""
        amb = ambiente(self.raiz / nome, perfil)
        amb.update(LANG="pt_BR.UTF-8", **variaveis)
        motorista = Motorista(ARGS.programa, amb)
        sessao = motorista.abrir_sessao()
        pid = esperar(lambda: (filhos_de(motorista.processo.pid) or [None])[0], o_que="the program")
        self.addCleanup(encerrar, motorista, [pid])
        esperar_pagina(sessao)
        usuario = Usuario(sessao, self.t, self.capturas)
        self.assertEqual(sessao.script("return document.documentElement.lang"), "pt-BR")
        return usuario

    def pacote_de(self, nome):
        self.assertIn(nome, self.pacotes, "the old PC did not build the package this step receives")
        return self.pacotes[nome]

    # ---- what the screens show ------------------------------------------------------------

    def conferir_andamento(self, usuario, titulo, arquivos):
        """The progress card was up, and every count it showed was of this operation."""
        vistos = usuario.vistos()
        self.assertTrue(any(titulo in v for v in vistos), f"no card {titulo!r} was seen")
        padrao = self.t.padrao("and-progresso", feitos=NUMERO, total=NUMERO, copiado=TAMANHO, tamanho=TAMANHO)
        contagens = [m for v in vistos for m in padrao.finditer(v)]
        for m in contagens:
            self.assertEqual(m["total"], inteiro(len(arquivos)), m[0])
            self.assertEqual(m["tamanho"], tamanho(sum(len(d) for d in arquivos.values())), m[0])
        return contagens

    def cancelar_no_meio(self, usuario, titulo, botao, arquivos, foto):
        """Starts the long operation and, once its card shows a large file in work, stops it with
        the card's own button: the error box says it was cancelled, the card is gone, and the
        counts it showed were this operation's."""
        usuario.vigiar(titulo)
        usuario.apertar(botao)
        usuario.ver("grandes/parte-", tempo=120)
        usuario.fotografar(f"{foto}-{usuario.tema()}", parado=False)
        usuario.apertar(self.t("btn-cancelar"))
        usuario.ver(self.t("err-cancelado"), tempo=120)
        self.assertNotIn(titulo, usuario.texto())
        self.assertTrue(self.conferir_andamento(usuario, titulo, arquivos), "the card showed no counts")

    def conferir_estatisticas(self, usuario, esperadas):
        for rotulo, valor in esperadas.items():
            self.assertEqual(usuario.valor(self.t(rotulo)), valor, rotulo)

    # ---- what is on disk --------------------------------------------------------------------

    def conferir_pacote(self, pacote, arquivos):
        """The finished package holds exactly these files, each as it was and as its manifest
        says (b3sum, the reference BLAKE3), the bookmarks as HTML and the README."""
        t = self.t
        self.assertFalse((pacote / "rezudiz.json.parcial").exists())
        manifesto = json.loads((pacote / "rezudiz.json").read_text(encoding="utf-8"))
        self.assertEqual((manifesto["formato"], manifesto["computador"]), (1, COMPUTADOR))
        itens = {(i["categoria"], i["relativo"]): i for i in manifesto["itens"]}
        self.assertEqual({k: i["tamanho"] for k, i in itens.items()},
                         {k: len(d) for k, d in arquivos.items()})
        no_pacote = {a.relative_to(pacote / "arquivos").as_posix()
                     for a in (pacote / "arquivos").rglob("*") if a.is_file()}
        self.assertEqual(no_pacote, {f"{c}/{r}" for c, r in arquivos})
        for (categoria, relativo), dados in arquivos.items():
            self.assertEqual((pacote / "arquivos" / categoria / relativo).read_bytes(), dados, relativo)

        conferencia = self.raiz / "b3sum.txt"
        conferencia.write_text("".join(f"{i['blake3']}  arquivos/{c}/{r}\n" for (c, r), i in itens.items()),
                               encoding="utf-8")
        r = subprocess.run(["b3sum", "--check", str(conferencia)], cwd=pacote, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(r.stdout.count(": OK\n"), len(itens))

        links, linhas = favoritos_do_chromium()
        html_nome = t("arq-favoritos", navegador="Chrome")
        self.assertEqual(manifesto["favoritos"],
                         [{"navegador": "Chrome", "arquivo": html_nome, "quantidade": len(links)}])
        html = (pacote / "favoritos" / html_nome).read_text(encoding="utf-8")
        self.assertEqual(html.count("<DT><A HREF="), len(links))
        posicao = 0
        for linha in linhas:
            achada = html.find(f"\n{linha}\n", posicao)
            self.assertNotEqual(achada, -1, f"{linha!r} after {html[:posicao][-200:]!r}")
            posicao = achada + len(linha) + 1
        self.assertNotIn("\r", html)

        leia_me = (pacote / t("arq-leia-me")).read_bytes()
        self.assertTrue(leia_me.endswith(b"\r\n"))
        self.assertIn(t("leia-origem", computador=COMPUTADOR).encode() + b"\r\n", leia_me)
        # Programs come from the Windows registry: none here, so no list.
        self.assertFalse((pacote / t("arq-programas")).exists())

    def conferir_pacote_interrompido(self, pasta, arquivos):
        """A build stopped half way: no manifest, and each file in it whole."""
        self.assertFalse((pasta / "rezudiz.json").exists())
        self.assertFalse((pasta / "rezudiz.json.parcial").exists())
        copiados = set()
        for arquivo in pasta.rglob("*"):
            if arquivo.is_file():
                raiz, *chave = arquivo.relative_to(pasta).as_posix().split("/", 2)
                self.assertEqual(raiz, "arquivos", arquivo)
                self.assertIn(tuple(chave), arquivos, arquivo)
                self.assertEqual(arquivo.read_bytes(), arquivos[tuple(chave)], arquivo)
                copiados.add(tuple(chave))
        return copiados

    def conferir_recebimento(self, perfil, antes, esperados):
        """Nothing that was there changed; what is new is exactly what arrived, each file byte for
        byte its original, plus one report. Returns the report's path."""
        depois = listagem(perfil)
        for caminho, assinatura in antes.items():
            self.assertEqual(depois.get(caminho), assinatura, f"{caminho} changed")
        novos = set(depois) - set(antes)
        nome_do_relatorio = self.t.padrao("arq-relatorio", quando=r"\d{4}-\d\d-\d\d \d\dh\d\d")
        relatorios = [n for n in novos if n.startswith("Documents/") and nome_do_relatorio.fullmatch(n[10:])]
        self.assertEqual(len(relatorios), 1, novos)
        self.assertEqual(novos - set(relatorios), set(esperados))
        for caminho, dados in esperados.items():
            self.assertEqual((perfil / caminho).read_bytes(), dados, caminho)
        return perfil / relatorios[0]

    def conferir_relatorio(self, relatorio, contagens, listas):
        texto = relatorio.read_bytes().decode("utf-8")
        self.assertTrue(texto.endswith("\r\n"))
        self.assertNotIn("\n", texto.replace("\r\n", ""))
        linhas = texto.split("\r\n")
        t = self.t
        titulo = t("rel-titulo")
        copiados, bytes_, iguais, outro_nome, falhas = contagens
        self.assertEqual(linhas[:8], [
            titulo, "=" * largura(titulo), "",
            t("rel-vindo", computador=COMPUTADOR),
            t("rel-copiados", qtd=inteiro(copiados), tamanho=tamanho(bytes_)),
            t("rel-iguais", qtd=inteiro(iguais)),
            t("rel-outro-nome", qtd=inteiro(outro_nome)),
            t("rel-nao-copiados", qtd=inteiro(falhas)),
        ])
        for titulo_da_lista in ("rel-lista-renomeados", "rel-lista-falhas", "rel-lista-favoritos"):
            entradas = listas.get(titulo_da_lista, [])
            if not entradas:
                self.assertNotIn(t(titulo_da_lista), linhas)
                continue
            inicio = linhas.index(t(titulo_da_lista))
            self.assertEqual(linhas[inicio + 1:inicio + 1 + len(entradas)], [f"- {e}" for e in entradas])

    # ---- the three computers ----------------------------------------------------------------

    def test_1_pc_antigo(self):
        t = self.t
        perfil = self.raiz / "perfil-antigo"
        montar_pc_antigo(perfil, self.arquivos)
        u = self.abrir("pc-antigo", perfil, COMPUTERNAME=COMPUTADOR)
        u.ver(t("inicio-h1"))
        u.fotografar_nos_dois_temas("inicio")

        u.apertar(t("op-antigo-t"))
        u.ver(t("antigo-h1"))
        esperar(lambda: u.linha(t("cat-documentos")), o_que="the measured categories")
        links, _ = favoritos_do_chromium()
        for categoria in ORIGEM:
            daqui = [d for (c, _), d in self.arquivos.items() if c == categoria]
            linha = u.linha(t(NOMES[categoria]))
            self.assertIn(tamanho(sum(map(len, daqui))), linha, categoria)
            self.assertIn(t("lbl-arquivos", n=len(daqui), qtd=inteiro(len(daqui))), linha, categoria)
            self.assertTrue(u.marcada(t(NOMES[categoria])), categoria)
        self.assertRegex(u.linha(t("cat-favoritos")),
                         rf"\b{inteiro(len(links))} ?{re.escape(t('lbl-favoritos', n=len(links)))}")
        self.assertTrue(u.marcada(t("cat-favoritos")))
        self.assertFalse(u.marcada(t("cat-programas")))

        # Untick one category from the keyboard, on its check box.
        u.teclar(u.caixa(t(NOMES[DESMARCADA])), " ")
        esperar(lambda: not u.marcada(t(NOMES[DESMARCADA])), o_que="the category to be unticked")
        levados = {k: d for k, d in self.arquivos.items() if k[0] != DESMARCADA}
        u.ver(t("selecionado", tamanho=tamanho(sum(map(len, levados.values())))))
        u.ver(t("destino-falta"))
        u.fotografar_nos_dois_temas("antigo-medido")

        destino = self.raiz / "destino-um"
        destino.mkdir()
        u.apertar(t("destino-escolher"))
        u.responder_seletor(t("dialog-destino"), destino)
        u.ver(str(destino))
        u.fotografar_nos_dois_temas("antigo-destino")

        u.vigiar(t("montando"))
        u.apertar(t("btn-preparar"))
        u.ver(t("pronto-h"), tempo=180)
        self.conferir_andamento(u, t("montando"), levados)
        (pacote,) = destino.iterdir()
        u.ver(str(pacote))
        self.conferir_estatisticas(u, {
            "stat-arquivos": f"{inteiro(len(levados))} {tamanho(sum(map(len, levados.values())))}",
            "stat-favoritos": inteiro(len(links)),
            "stat-programas-lista": "0",
            "stat-nao-foram": "0",
        })
        u.fotografar_nos_dois_temas("antigo-pronto")
        self.conferir_pacote(pacote, levados)
        self.pacotes["principal"] = pacote

        # More to take, so that the build can be stopped in the middle: back to the start and
        # through the old PC again, which measures afresh.
        for (categoria, relativo), dados in self.grandes.items():
            gravar(perfil / ORIGEM[categoria] / relativo, dados)
        todos = {**self.arquivos, **self.grandes}
        u.apertar(t("btn-inicio"))
        u.apertar(t("op-antigo-t"))
        esperar(lambda: u.linha(t("cat-downloads")), o_que="the measured categories")
        downloads = [d for (c, _), d in todos.items() if c == "downloads"]
        self.assertIn(t("lbl-arquivos", n=len(downloads), qtd=inteiro(len(downloads))),
                      u.linha(t("cat-downloads")))
        destino = self.raiz / "destino-dois"
        destino.mkdir()
        u.apertar(t("destino-escolher"))
        u.responder_seletor(t("dialog-destino"), destino)
        u.ver(str(destino))

        self.cancelar_no_meio(u, t("montando"), t("btn-preparar"), todos, "antigo-montando")
        u.fotografar_nos_dois_temas("antigo-cancelado")
        (interrompido,) = destino.iterdir()
        copiados = self.conferir_pacote_interrompido(interrompido, todos)
        self.assertLess(len(copiados & set(GRANDES)), len(GRANDES), "the build ended before the cancel")

        # The same build again, to its end, in the dark theme this time.
        u.trocar_tema()
        u.vigiar(t("montando"))
        u.apertar(t("btn-preparar"))
        esperar(lambda: "grandes/parte-" in u.texto() or t("pronto-h") in u.texto(), tempo=120,
                o_que="the large files in the card")
        if t("pronto-h") not in u.texto():
            u.fotografar(f"antigo-montando-{u.tema()}", parado=False)
        u.ver(t("pronto-h"), tempo=300)
        self.conferir_andamento(u, t("montando"), todos)
        (completo,) = set(destino.iterdir()) - {interrompido}
        u.ver(str(completo))
        self.conferir_estatisticas(u, {"stat-nao-foram": "0"})
        u.trocar_tema()
        self.conferir_pacote(completo, todos)
        self.conferir_pacote_interrompido(interrompido, todos)
        self.pacotes["com_grandes"] = completo

    def test_2_pc_novo(self):
        t = self.t
        pacote = self.pacote_de("principal")
        levados = {k: d for k, d in self.arquivos.items() if k[0] != DESMARCADA}
        perfil = self.raiz / "perfil-novo"
        marca = t("marca-pc-antigo")
        pasta_dos_favoritos = f"Documents/{t('pasta-favoritos')}"
        html_nome = t("arq-favoritos", navegador="Chrome")
        # Already here: two files identical to the old PC's, two different ones under the same
        # names (one of them with its first marked name taken too), a bookmark file of the same
        # name, and files of this PC alone.
        iguais = [("documentos", "igual.txt"), ("documentos", "日本語のメモ.txt")]
        for chave in iguais:
            gravar(perfil / DESTINO[chave[0]] / chave[1], self.arquivos[chave])
        relatorio_anual = self.arquivos[("documentos", "relatório anual.txt")]
        gravar(perfil / "Documents/relatório anual.txt", bytes(reversed(relatorio_anual)))
        gravar(perfil / f"Documents/relatório anual ({marca}).txt", b"outra coisa")
        gravar(perfil / "Pictures/férias/صورة العائلة.png", b"\x89PNG outra foto")
        gravar(perfil / pasta_dos_favoritos / html_nome, b"<p>favoritos deste PC</p>\n")
        gravar(perfil / "Documents/só deste PC.txt", b"fica como est\xc3\xa1")
        gravar(perfil / "Desktop/nota do PC novo.txt", b"nota")
        renomeados = {
            ("documentos", "relatório anual.txt"): f"relatório anual ({t('marca-pc-antigo-n', n=2)}).txt",
            ("imagens", "férias/صورة العائلة.png"): f"صورة العائلة ({marca}).png",
        }
        novos = [k for k in levados if k not in iguais and k not in renomeados]
        a_gravar = sum(len(d) for k, d in levados.items() if k not in iguais)

        u = self.abrir("pc-novo", perfil)
        u.apertar(t("op-novo-t"))
        u.ver(t("novo-h1"))
        u.fotografar_nos_dois_temas("novo")

        nao_e_pacote = self.raiz / "nao-e-pacote"
        gravar(nao_e_pacote / "notas.txt", b"notas")
        u.apertar(t("pacote-d"))
        u.responder_seletor(t("dialog-pacote"), nao_e_pacote)
        u.ver(t("err-pacote-invalido", motivo=t("motivo-sem-manifesto")))
        u.fotografar_nos_dois_temas("novo-nao-e-pacote")

        antes = listagem(perfil)
        u.apertar(t("pacote-d"))
        u.responder_seletor(t("dialog-pacote"), pacote)
        u.ver(t("stat-vao-chegar"))
        self.assertNotIn(t("err-pacote-invalido", motivo=t("motivo-sem-manifesto")), u.texto())
        self.conferir_estatisticas(u, {
            "stat-vao-chegar": inteiro(len(novos)),
            "stat-ja-aqui": inteiro(len(iguais)),
            "stat-reinstalar": "0",
        })
        self.assertEqual(u.valor(t("stat-marca", marca=marca)), inteiro(len(renomeados)))
        for texto in (COMPUTADOR, t("a-gravar", tamanho=tamanho(a_gravar)),
                      t("outro-nome-aviso", n=len(renomeados), qtd=inteiro(len(renomeados)), marca=marca)):
            self.assertIn(texto, u.texto())
        u.fotografar_nos_dois_temas("novo-previa")
        self.assertEqual(listagem(perfil), antes, "the preview wrote something")

        u.vigiar(t("recebendo"))
        u.apertar(t("btn-receber"))
        esperar(lambda: u.valor(t("stat-copiados")), tempo=180, o_que="the report view")
        self.conferir_andamento(u, t("recebendo"), levados)
        copiados = len(novos) + len(renomeados)
        self.conferir_estatisticas(u, {
            "stat-copiados": f"{inteiro(copiados)} {tamanho(a_gravar)}",
            "stat-ja-estavam": inteiro(len(iguais)),
            "stat-com-outro-nome": inteiro(len(renomeados)),
            "stat-nao-copiados": "0",
        })
        # Nothing failed: the header says that the move arrived, checked.
        for texto in (t("rel-h"), t("rel-d"), *renomeados.values()):
            self.assertIn(texto, u.texto())

        esperados = {f"{DESTINO[c]}/{r}": d for (c, r), d in levados.items()
                     if (c, r) not in iguais and (c, r) not in renomeados}
        for (c, r), novo_nome in renomeados.items():
            esperados[str(Path(DESTINO[c]) / Path(r).parent / novo_nome)] = levados[(c, r)]
        favoritos = f"{pasta_dos_favoritos}/{Path(html_nome).stem} ({marca}).html"
        esperados[favoritos] = (pacote / "favoritos" / html_nome).read_bytes()
        relatorio = self.conferir_recebimento(perfil, antes, esperados)
        for caminho in (relatorio, perfil / favoritos):
            self.assertIn(str(caminho), u.texto())
        self.conferir_relatorio(relatorio, (copiados, a_gravar, len(iguais), len(renomeados), 0), {
            "rel-lista-renomeados": [f"{r} -> {n}" for (_, r), n in renomeados.items()],
            "rel-lista-favoritos": [str(perfil / favoritos)],
        })
        u.fotografar_nos_dois_temas("novo-relatorio")

        u.idioma("ar")
        self.assertEqual(u.s.script("return getComputedStyle(document.body).direction"), "rtl")
        for texto in (u.textos("rel-h"), u.textos("stat-copiados"), str(relatorio)):
            self.assertIn(texto, u.texto())
        u.fotografar_nos_dois_temas("novo-relatorio-ar")
        u.idioma("pt-BR")

    def test_3_pacote_danificado_e_recebimento_cancelado(self):
        t = self.t
        levados = {k: d for k, d in self.arquivos.items() if k[0] != DESMARCADA}
        danificado = self.raiz / "copia" / self.pacote_de("principal").name
        shutil.copytree(self.pacote_de("principal"), danificado)
        estragado = ("musicas", "canção.mp3")
        arquivo = danificado / "arquivos" / estragado[0] / estragado[1]
        dados = bytearray(arquivo.read_bytes())
        dados[len(dados) // 2] ^= 0x01
        arquivo.write_bytes(dados)
        perfil = self.raiz / "perfil-novo-2"
        perfil.mkdir()
        html_nome = t("arq-favoritos", navegador="Chrome")

        u = self.abrir("pc-novo-2", perfil)
        u.apertar(t("op-novo-t"))
        u.apertar(t("pacote-d"))
        u.responder_seletor(t("dialog-pacote"), danificado)
        u.ver(t("stat-vao-chegar"))
        self.conferir_estatisticas(u, {"stat-vao-chegar": inteiro(len(levados)), "stat-ja-aqui": "0"})
        antes = listagem(perfil)
        u.apertar(t("btn-receber"))
        esperar(lambda: u.valor(t("stat-copiados")), tempo=180, o_que="the report view")
        chegaram = {k: d for k, d in levados.items() if k != estragado}
        bytes_ = sum(map(len, chegaram.values()))
        self.conferir_estatisticas(u, {
            "stat-copiados": f"{inteiro(len(chegaram))} {tamanho(bytes_)}",
            "stat-ja-estavam": "0",
            "stat-com-outro-nome": "0",
            "stat-nao-copiados": "1",
        })
        self.assertIn(f"{estragado[1]}: {t('falha-danificado')}", u.texto())
        # One file failed: the header says so, and never that every file was checked.
        self.assertIn(t("rel-h-parcial", n=1, qtd=inteiro(1)), u.texto())
        self.assertNotIn(t("rel-d"), u.texto())
        esperados = {f"{DESTINO[c]}/{r}": d for (c, r), d in chegaram.items()}
        favoritos = f"Documents/{t('pasta-favoritos')}/{html_nome}"
        esperados[favoritos] = (danificado / "favoritos" / html_nome).read_bytes()
        relatorio = self.conferir_recebimento(perfil, antes, esperados)
        self.conferir_relatorio(relatorio, (len(chegaram), bytes_, 0, 0, 1), {
            "rel-lista-falhas": [f"[{t(NOMES[estragado[0]])}] {estragado[1]}: {t('falha-danificado')}"],
            "rel-lista-favoritos": [str(perfil / favoritos)],
        })
        u.fotografar_nos_dois_temas("novo-relatorio-com-falha")

        # The package with the large files, received and stopped in the middle of them.
        completo = self.pacote_de("com_grandes")
        todos = {**self.arquivos, **self.grandes}
        u.apertar(t("btn-inicio"))
        u.apertar(t("op-novo-t"))
        u.apertar(t("pacote-d"))
        u.responder_seletor(t("dialog-pacote"), completo)
        u.ver(t("stat-vao-chegar"))
        faltam = [k for k in todos if k not in chegaram]
        self.conferir_estatisticas(u, {"stat-vao-chegar": inteiro(len(faltam)),
                                       "stat-ja-aqui": inteiro(len(chegaram))})
        antes = listagem(perfil)
        u.trocar_tema()
        self.cancelar_no_meio(u, t("recebendo"), t("btn-receber"), todos, "novo-recebendo")
        u.fotografar_nos_dois_temas("novo-cancelado")

        # What arrived before the cancel is whole; the file being received when it came is gone,
        # and nothing else was written: no report, no file under a temporary name.
        depois = listagem(perfil)
        for caminho, assinatura in antes.items():
            self.assertEqual(depois.get(caminho), assinatura, f"{caminho} changed")
        novos = set(depois) - set(antes)
        possiveis = {f"{DESTINO[c]}/{r}": todos[(c, r)] for c, r in faltam}
        self.assertLessEqual(novos, set(possiveis))
        for caminho in novos:
            self.assertEqual((perfil / caminho).read_bytes(), possiveis[caminho], caminho)
        # The manifest lists the music and the video before the downloads.
        self.assertIn("Music/canção.mp3", novos)
        self.assertIn("Videos/vídeo curto.mp4", novos)
        grandes = {f"{DESTINO[c]}/{r}" for c, r in GRANDES}
        self.assertLess(len(novos & grandes), len(grandes), "the receive ended before the cancel")


def main():
    global ARGS
    analisador = argparse.ArgumentParser()
    analisador.add_argument("--programa", required=True)
    analisador.add_argument("--capturas", required=True)
    ARGS, resto = analisador.parse_known_args()
    # A window manager: the folder picker must take the keyboard focus to be typed into.
    gerente = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        programa = unittest.main(argv=[sys.argv[0], *resto], exit=False, verbosity=2, failfast=True)
    finally:
        gerente.terminate()
        gerente.wait()
    sys.exit(0 if programa.result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
