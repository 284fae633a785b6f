"""The real application in a real X server (Xvfb) with a window manager, driven by
WebKitWebDriver through the page's own bridge, and by real pointer events (xdotool) where the
window manager must see them.

    janela_real_test.py --programa <test build> --sem-automacao <shipped build> --capturas <dir>

Each group of tests gets its own profile (ULVANE_TRASMOV_PERFIL), home and destination folders
under a temporary folder; nothing touches the machine's real user folders."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from webdriver import ErroDoWebDriver, Motorista  # noqa: E402

ARGS = None
ORIGEM = "ulvane://app"


def esperar(condicao, tempo=60, passo=0.05, o_que="condition"):
    fim = time.monotonic() + tempo
    while time.monotonic() < fim:
        valor = condicao()
        if valor:
            return valor
        time.sleep(passo)
    raise AssertionError(f"timed out waiting for {o_que}")


def filhos_de(pid):
    filhos = []
    for entrada in Path("/proc").iterdir():
        if not entrada.name.isdigit():
            continue
        try:
            estado = (entrada / "stat").read_text()
        except OSError:
            continue
        # pid (comm) state ppid ...; comm may hold spaces and parentheses.
        if int(estado.rsplit(")", 1)[1].split()[1]) == pid:
            filhos.append(int(entrada.name))
    return filhos


def vivo(pid):
    try:
        estado = Path(f"/proc/{pid}/stat").read_text()
    except OSError:
        return False
    return estado.rsplit(")", 1)[1].split()[0] != "Z"


def encerrar(motorista, programas):
    """Ends the driver and the programs it started, and waits until they are gone."""
    motorista.fechar()
    for pid in programas:
        if vivo(pid):
            os.kill(pid, signal.SIGTERM)
    esperar(lambda: not any(vivo(pid) for pid in programas), o_que="the program to end")


def ambiente(raiz, perfil):
    casa = raiz / "casa"
    for pasta in (casa, casa / ".config", casa / ".local/share", casa / ".cache"):
        pasta.mkdir(parents=True, exist_ok=True)
    amb = dict(os.environ)
    amb.update(
        HOME=str(casa),
        XDG_CONFIG_HOME=str(casa / ".config"),
        XDG_DATA_HOME=str(casa / ".local/share"),
        XDG_CACHE_HOME=str(casa / ".cache"),
        ULVANE_TRASMOV_PERFIL=str(perfil),
        ULVANE_TRASMOV_IDIOMA="pt-BR",
        LANG="C.UTF-8",
        NO_AT_BRIDGE="1",
        # GTK and fontconfig keep caches for the life of the process: not leaks of ours.
        ASAN_OPTIONS="detect_leaks=0",
        UBSAN_OPTIONS="print_stacktrace=1",
    )
    return amb


def esperar_pagina(s):
    """Until the page has started: on load it tells the engine its language, then asks for the
    version it shows at the foot of the start screen. Short calls are answered in the order the
    page makes them, so once the version shows, no language call of the page's is still on its
    way to overtake a test's own."""
    esperar(lambda: s.script("return !!document.querySelector('.foot-note.fim')"), o_que="the page")


def gravar(caminho, dados):
    caminho.parent.mkdir(parents=True, exist_ok=True)
    caminho.write_bytes(dados)


class ComAplicativo(unittest.TestCase):
    """One running application per test class, on the profile `montar_perfil` fills."""

    # Run a copy of the program alone in a folder, from an empty working folder.
    sozinho = False

    @classmethod
    def variaveis(cls):
        """Environment variables of this class's program, beyond the usual ones."""
        return {}

    @classmethod
    def montar_perfil(cls, perfil):
        gravar(perfil / "Documents" / "notas.txt", b"notas do PC antigo\n")

    @classmethod
    def setUpClass(cls):
        cls.raiz = Path(tempfile.mkdtemp(prefix="ulvane-janela-"))
        cls.perfil = cls.raiz / "perfil"
        cls.perfil.mkdir()
        cls.montar_perfil(cls.perfil)
        programa, pasta = ARGS.programa, None
        if cls.sozinho:
            (cls.raiz / "programa").mkdir()
            programa = shutil.copy(ARGS.programa, cls.raiz / "programa")
            pasta = cls.raiz / "vazia"
            pasta.mkdir()
        amb = ambiente(cls.raiz, cls.perfil)
        amb.update(cls.variaveis())
        cls.motorista = Motorista(str(programa), amb, pasta)
        cls.s = cls.motorista.abrir_sessao()
        cls.pid = esperar(lambda: (filhos_de(cls.motorista.processo.pid) or [None])[0], o_que="app")
        cls.esperar_pagina()

    @classmethod
    def tearDownClass(cls):
        encerrar(cls.motorista, [cls.pid])
        shutil.rmtree(cls.raiz, ignore_errors=True)

    @classmethod
    def esperar_pagina(cls):
        esperar_pagina(cls.s)

    def chamar(self, nome, args=None):
        """Calls through the page's bridge; {'ok': bool, 'v': value} as the page got it."""
        return self.s.aguardar(
            "return await window.__PONTE_ULVANE__.chamar(arguments[0], arguments[1]);",
            nome,
            {} if args is None else args,
        )

    def iniciar_longo(self, nome, args):
        """Listens to `progresso` like the page does, then starts the command without waiting."""
        return self.s.aguardar(
            """
            const [nome, args] = arguments;
            const ponte = window.__PONTE_ULVANE__;
            window.__eventos = [];
            window.__fim = null;
            const retorno = ponte.registrar((e) => window.__eventos.push(e));
            await ponte.chamar('evento|ouvir', {evento: 'progresso', alvo: {tipo: 'qualquer'}, retorno});
            ponte.chamar(nome, args).then((v) => { window.__fim = {ok: true, v}; },
                                          (v) => { window.__fim = {ok: false, v}; });
            """,
            nome,
            args,
        )

    def eventos(self):
        return self.s.script("return window.__eventos")

    def abrir_dialogo(self, operacao, opcoes):
        """Opens a native dialog through the bridge without waiting for its answer."""
        self.s.script(
            "window.__fim = null; window.__PONTE_ULVANE__.chamar(arguments[0], {opcoes: arguments[1]})"
            ".then((v) => { window.__fim = {ok: true, v}; }, (v) => { window.__fim = {ok: false, v}; });"
            " return 1;",
            operacao,
            opcoes,
        )
        dialogo = esperar(
            lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                    "^" + opcoes["titulo"] + "$"],
                                   capture_output=True, text=True).stdout.split(),
            o_que="the dialog",
        )[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", dialogo], check=True)
        return dialogo

    def fim(self, tempo=180):
        return esperar(lambda: self.s.script("return window.__fim"), tempo=tempo, o_que="the answer")

    def idioma_do_motor(self, codigo):
        """The engine's texts in `codigo`: the page set the language it chose when it loaded."""
        self.assertEqual(self.chamar("definir_idioma", {"codigo": codigo}), {"ok": True, "v": codigo})

    def chaves(self, nome, args):
        """The keys of a call's answer in the order the page got them (the driver's own answer
        may reorder them)."""
        return self.s.aguardar(
            """
            const [nome, args] = arguments;
            try { return Object.keys(await window.__PONTE_ULVANE__.chamar(nome, args)); }
            catch (e) { return Object.keys(e); }
            """,
            nome,
            args,
        )["v"]


class PaginaEmbutida(ComAplicativo):
    # The program needs no file beside itself: every page file comes from inside it.
    sozinho = True

    def test_carrega_da_tabela_embutida(self):
        self.assertEqual(self.s.endereco(), f"{ORIGEM}/index.html")
        recursos = self.s.script(
            "return performance.getEntriesByType('resource').map((r) => r.name)"
            ".concat(Array.from(document.scripts, (s) => s.src))"
        )
        self.assertTrue(recursos)
        for endereco in recursos:
            self.assertTrue(endereco.startswith(f"{ORIGEM}/assets/"), endereco)
        dist = Path(ARGS.pagina)
        servido = self.s.aguardar("return await (await fetch('/index.html')).text();")
        self.assertEqual(servido, {"ok": True, "v": (dist / "index.html").read_text()})
        logo = next(dist.glob("assets/logo-*.png"))
        tamanho = self.s.aguardar(
            "const r = await fetch(arguments[0]); const b = await r.blob();"
            " return [r.status, b.type, b.size];",
            f"/assets/{logo.name}",
        )
        self.assertEqual(tamanho["v"], [200, "image/png", logo.stat().st_size])

    def test_politica_barra_script_embutido(self):
        r = self.s.aguardar(
            """
            const violacoes = [];
            document.addEventListener('securitypolicyviolation', (e) => violacoes.push(e.violatedDirective));
            const s = document.createElement('script');
            s.textContent = 'window.__rodou = true';
            document.head.append(s);
            await new Promise((fim) => setTimeout(fim, 200));
            const politica = (await fetch('/')).headers.get('content-security-policy');
            return {rodou: window.__rodou === true, violacoes, politica};
            """
        )["v"]
        self.assertFalse(r["rodou"])
        self.assertEqual(r["violacoes"], ["script-src-elem"])
        fontes = r["politica"].split("script-src ")[1].split(";")[0].split()
        scripts = sorted(Path(ARGS.pagina).glob("assets/*.js"))
        self.assertEqual(fontes[0], "'self'")
        self.assertEqual(len(fontes), 1 + len(scripts))

    def test_caminho_desconhecido_serve_o_documento_de_entrada(self):
        try:
            self.s.ir(f"{ORIGEM}/tela-que-nao-existe?x=1#y")
            self.esperar_pagina()
            self.assertEqual(self.s.endereco(), f"{ORIGEM}/tela-que-nao-existe?x=1#y")
            self.assertEqual(self.chamar("sobre")["v"]["versao"], ARGS.versao)
        finally:
            self.s.ir(f"{ORIGEM}/index.html")
            self.esperar_pagina()

    def test_sobre_e_recusas(self):
        sobre = self.s.aguardar(
            "const v = await window.__PONTE_ULVANE__.chamar('sobre', {});"
            " return [Object.keys(v), v.versao];"
        )
        self.assertEqual(sobre, {"ok": True, "v": [["url", "versao"], ARGS.versao]})
        self.assertEqual(self.chamar("Sobre"), {"ok": False, "v": "Command Sobre not found"})
        self.assertEqual(
            self.chamar("janela|maximizar", {"janela": "main"}),
            {"ok": False, "v": "operação não permitida: janela|maximizar"},
        )
        self.assertEqual(
            self.chamar("abrir_pasta", {"caminho": str(self.raiz / "nada")}),
            {"ok": False, "v": "não encontrado: " + str(self.raiz / "nada")},
        )

    def test_so_a_propria_origem(self):
        # A refused navigation never loads: the driver gives up waiting after a moment.
        self.s.pedir("POST", "/timeouts", {"pageLoad": 3000})
        for fora in ("https://exemplo.invalid/", "file:///etc/passwd", "about:blank",
                     "data:text/html,<p>x</p>"):
            try:
                self.s.ir(fora)
            except ErroDoWebDriver:
                pass
            self.assertEqual(self.s.endereco(), f"{ORIGEM}/index.html", fora)
        r = self.s.aguardar(
            """
            const aberta = window.open('https://exemplo.invalid/', '_blank');
            location.href = 'file:///etc/passwd';
            await new Promise((fim) => setTimeout(fim, 300));
            return {aberta: aberta === null, endereco: location.href};
            """
        )["v"]
        self.assertEqual(r, {"aberta": True, "endereco": f"{ORIGEM}/index.html"})
        self.assertEqual(len(self.s.pedir("GET", "/window/handles")), 1)
        self.s.pedir("POST", "/timeouts", {"pageLoad": 300_000})
        # A frame of another origin gets no bridge, and its messages are not taken.
        r = self.s.aguardar(
            """
            const f = document.createElement('iframe');
            f.src = 'https://exemplo.invalid/';
            document.body.append(f);
            await new Promise((fim) => setTimeout(fim, 300));
            const vazio = f.contentWindow.location.href;
            f.remove();
            return vazio;
            """
        )
        self.assertNotIn("exemplo.invalid", str(r["v"]))


class ComandosDoMotor(ComAplicativo):
    @classmethod
    def montar_perfil(cls, perfil):
        gravar(perfil / "Documents" / "relatório \"final\".txt", "conteúdo ç".encode() * 100)
        gravar(perfil / "Documents" / "sub" / "dados.bin", bytes(range(256)) * 4096)
        gravar(perfil / "Pictures" / "foto.png", b"\x89PNG" + b"\0" * 1000)
        gravar(perfil / "Desktop" / "atalho.txt", b"x")

    def test_analisar(self):
        r = self.chamar("analisar")
        self.assertTrue(r["ok"], r)
        categorias = {c["categoria"]: c for c in r["v"]["categorias"]}
        self.assertEqual(len(categorias), 9)
        docs = categorias["documentos"]
        self.assertEqual(docs["pasta"], str(self.perfil / "Documents"))
        self.assertEqual(docs["arquivos"], 2)
        self.assertEqual(docs["bytes"], len("conteúdo ç".encode()) * 100 + 256 * 4096)
        self.assertEqual(categorias["imagens"]["arquivos"], 1)

    def test_preparar_com_progresso(self):
        destino = self.raiz / "destino-ok"
        destino.mkdir()
        self.iniciar_longo("preparar", {"categorias": ["documentos"], "destino": str(destino)})
        fim = self.fim()
        self.assertTrue(fim["ok"], fim)
        pacote = Path(fim["v"]["pasta"])
        self.assertEqual(pacote.parent, destino)
        self.assertTrue((pacote / "rezudiz.json").is_file())
        self.assertEqual(fim["v"]["arquivos"], 2)
        eventos = self.eventos()
        self.assertTrue(eventos)
        # The order of the keys as the page got them (the driver's own answer may reorder them).
        chaves = self.s.script("return window.__eventos.map((e) => Object.keys(e.dados))")
        for e, ordem in zip(eventos, chaves):
            self.assertEqual(e["nome"], "progresso")
            self.assertEqual(ordem, ["etapa", "arquivos_feitos", "arquivos_total", "bytes_feitos",
                                     "bytes_total", "atual"])
        self.assertEqual(eventos[0]["dados"]["arquivos_feitos"], 0)
        self.assertEqual(eventos[0]["dados"]["arquivos_total"], 2)

    def test_planejar_pasta_que_nao_e_pacote(self):
        self.idioma_do_motor("pt-BR")
        args = {"pacote": str(self.perfil / "Documents")}
        self.assertEqual(self.chamar("planejar", args), {
            "ok": False,
            "v": {"erro": "pacote_invalido", "motivo": "falta o arquivo rezudiz.json"},
        })
        self.assertEqual(self.chaves("planejar", args), ["erro", "motivo"])


class PlanoERecebimento(ComAplicativo):
    """A package built from the profile, then planned and received back into it once the
    profile has changed: one file gone, one replaced by a different one, one untouched."""

    @classmethod
    def montar_perfil(cls, perfil):
        gravar(perfil / "Documents" / "carta.txt", b"12345")
        gravar(perfil / "Documents" / "sub" / "nota.txt", b"nota")
        gravar(perfil / "Pictures" / "foto.png", b"\x89PNG" + b"\0" * 1000)

    def test_planejar_e_receber(self):
        self.idioma_do_motor("pt-BR")
        destino = self.raiz / "destino"
        destino.mkdir()
        self.iniciar_longo("preparar", {"categorias": ["documentos", "imagens"],
                                        "destino": str(destino)})
        fim = self.fim()
        self.assertTrue(fim["ok"], fim)
        args = {"pacote": fim["v"]["pasta"]}
        (self.perfil / "Pictures" / "foto.png").unlink()
        (self.perfil / "Documents" / "carta.txt").write_bytes(b"outra carta")

        plano = self.chamar("planejar", args)
        self.assertTrue(plano["ok"], plano)
        v = plano["v"]
        acoes = {p["relativo"]: p["acao"] for p in v["passos"]}
        self.assertEqual(acoes, {
            "carta.txt": {"tipo": "outro_nome", "nome": "carta (PC antigo).txt"},
            "sub/nota.txt": {"tipo": "ja_existe"},
            "foto.png": {"tipo": "copiar"},
        })
        self.assertEqual((v["novos"], v["iguais"], v["outro_nome"], v["bytes"], v["inseguros"]),
                         (1, 1, 1, 5 + 1004, 0))
        self.assertEqual(self.chaves("planejar", args), [
            "computador", "criado_em", "passos", "novos", "iguais", "outro_nome", "bytes",
            "inseguros", "favoritos", "firefox", "programas_faltando", "programas_instalados"])

        self.iniciar_longo("receber", args)
        fim = self.fim()
        self.assertTrue(fim["ok"], fim)
        v = fim["v"]
        self.assertEqual((v["copiados"], v["iguais"], v["bytes"], v["falhas"], v["favoritos"]),
                         (2, 1, 5 + 1004, [], []))
        self.assertEqual(v["renomeados"], [{"relativo": "carta.txt",
                                            "novo_nome": "carta (PC antigo).txt"}])
        relatorio = Path(v["relatorio"])
        self.assertEqual(relatorio.parent, self.perfil / "Documents")
        self.assertIn(b"carta.txt -> carta (PC antigo).txt\r\n", relatorio.read_bytes())
        documentos = self.perfil / "Documents"
        self.assertEqual((documentos / "carta.txt").read_bytes(), b"outra carta")
        self.assertEqual((documentos / "carta (PC antigo).txt").read_bytes(), b"12345")
        self.assertEqual((self.perfil / "Pictures" / "foto.png").read_bytes(),
                         b"\x89PNG" + b"\0" * 1000)
        eventos = self.eventos()
        self.assertTrue(eventos)
        for e in eventos:
            self.assertEqual(e["nome"], "progresso")
            self.assertEqual(e["dados"]["etapa"], "copiando")
            self.assertEqual(e["dados"]["arquivos_total"], 3)
        self.assertEqual(eventos[0]["dados"]["arquivos_feitos"], 0)


class ConstrucaoGrande(ComAplicativo):
    """A build long enough to be stopped in the middle."""

    @classmethod
    def montar_perfil(cls, perfil):
        for i in range(24):
            gravar(perfil / "Documents" / f"grande-{i:02}.bin", bytes([i]) * (4 << 20))

    def iniciar_construcao(self):
        destino = self.raiz / "destino"
        destino.mkdir()
        self.iniciar_longo("preparar", {"categorias": ["documentos"], "destino": str(destino)})
        esperar(lambda: self.eventos() or self.s.script("return window.__fim"), o_que="progress")
        return destino

    def conferir_parada_sem_arquivo_pela_metade(self, destino, fim):
        """The program ends with the build stopped: every copied file whole, no manifest."""
        esperar(lambda: not vivo(self.pid), o_que="the program to end")
        self.assertIsNone(fim, "the build ended before it was stopped")
        origem = self.perfil / "Documents"
        copiados = [a for a in destino.rglob("grande-*.bin") if a.is_file()]
        self.assertLess(len(copiados), 24)
        for arquivo in copiados:
            self.assertEqual(arquivo.read_bytes(), (origem / arquivo.name).read_bytes(), arquivo)
        self.assertFalse(list(destino.rglob("rezudiz.json")))


class Cancelamento(ConstrucaoGrande):
    def test_cancelar_para_a_construcao(self):
        destino = self.iniciar_construcao()
        self.assertEqual(self.chamar("cancelar"), {"ok": True, "v": None})
        fim = self.fim()
        self.assertEqual(fim, {"ok": False, "v": {"erro": "cancelado"}})
        copiados = list(destino.rglob("grande-*.bin"))
        self.assertLess(len(copiados), 24)
        self.assertFalse(list(destino.rglob("rezudiz.json")))


class FecharDuranteAConstrucao(ConstrucaoGrande):
    def test_nenhum_arquivo_pela_metade(self):
        destino = self.iniciar_construcao()
        fim = self.s.script("return window.__fim")
        # The close button's own call: the window goes, the job is stopped, the program ends.
        # After this script has returned: the window may go before its answer would.
        self.s.script("setTimeout(() => window.__PONTE_ULVANE__.chamar('janela|fechar',"
                      " {janela: 'main'}), 100); return 1")
        self.conferir_parada_sem_arquivo_pela_metade(destino, fim)


class SinalDuranteAConstrucao(ConstrucaoGrande):
    def test_sigterm_fecha_como_o_botao(self):
        destino = self.iniciar_construcao()
        fim = self.s.script("return window.__fim")
        os.kill(self.pid, signal.SIGTERM)
        self.conferir_parada_sem_arquivo_pela_metade(destino, fim)


class Janela(ComAplicativo):
    """The frame the window manager sees: buttons, drag region, edges, the folder picker."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.id_x = esperar(
            lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(cls.pid),
                                    "--name", "^Ulvane Trasmov$"],
                                   capture_output=True, text=True).stdout.split(),
            o_que="the X window",
        )[0]

    def geometria(self):
        saida = subprocess.run(["xdotool", "getwindowgeometry", "--shell", self.id_x],
                               capture_output=True, text=True, check=True).stdout
        g = dict(linha.split("=") for linha in saida.split())
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def estado(self):
        return subprocess.run(["xprop", "-id", self.id_x, "_NET_WM_STATE"],
                              capture_output=True, text=True).stdout

    def centro_de(self, seletor):
        x, y, _, _ = self.geometria()
        c = self.s.script(
            "const r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];",
            seletor,
        )
        return x + int(c[0]), y + int(c[1])

    def barra_livre(self):
        x, y, _, _ = self.geometria()
        c = self.s.script(
            "const chip = document.querySelector('.src-chip').getBoundingClientRect();"
            "const acoes = document.querySelector('.tb-actions').getBoundingClientRect();"
            "return [(chip.right + acoes.left) / 2, chip.top + chip.height / 2];"
        )
        return x + int(c[0]), y + int(c[1])

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True)

    def restaurar(self):
        if "MAXIMIZED" in self.estado():
            self.s.script("window.__PONTE_ULVANE__.chamar('janela|alternar_maximizar', {janela: 'main'}); return 1")
            esperar(lambda: "MAXIMIZED" not in self.estado(), o_que="restore")
        self.xdotool("windowsize", self.id_x, 1280, 800)
        esperar(lambda: self.geometria()[2:] == (1280, 800), o_que="1280x800")
        # The page learns its new size a little after the X window: a click placed by the old
        # layout would land on whatever the new one puts there.
        esperar(lambda: self.s.script("return [innerWidth, innerHeight]") == [1280, 800],
                o_que="the page at 1280x800")

    def test_aberta_centrada_sem_moldura(self):
        self.restaurar()
        x, y, w, h = self.geometria()
        self.assertEqual((w, h), (1280, 800))
        self.assertEqual(subprocess.run(["xdotool", "getwindowname", self.id_x],
                                        capture_output=True, text=True).stdout.strip(),
                         "Ulvane Trasmov")
        # Centred on the 1600x1000 screen, the icon of the installer set, no system frame.
        self.assertEqual((x, y), (160, 100))
        propriedade = lambda nome: subprocess.run(  # noqa: E731
            ["xprop", "-id", self.id_x, nome], capture_output=True, text=True).stdout
        self.assertIn("Icon (128 x 128)", propriedade("_NET_WM_ICON"))
        self.assertIn("= 0, 0, 0, 0", propriedade("_NET_FRAME_EXTENTS"))

    def test_botao_maximizar_alterna(self):
        self.restaurar()
        self.s.pedir("POST", f"/element/{self.botao('win-maximizar')}/click", {})
        esperar(lambda: "MAXIMIZED_VERT" in self.estado(), o_que="maximised")
        esperar(lambda: self.geometria()[2:] == (1600, 1000), o_que="full screen size")
        self.s.pedir("POST", f"/element/{self.botao('win-maximizar')}/click", {})
        esperar(lambda: "MAXIMIZED" not in self.estado(), o_que="restored")

    def test_arrastar_pela_barra_e_nao_pelos_botoes(self):
        self.restaurar()
        x0, y0, _, _ = self.geometria()
        px, py = self.barra_livre()
        self.xdotool("mousemove", px, py, "mousedown", 1)
        # The page tells the window about the press through the bridge, and the move begins at
        # the first motion after that. A hand moves over a second, not in one jump: a slow
        # machine's bridge still arms the drag before the hand is done, and the window manager
        # then moves the window by the whole way from the press.
        time.sleep(0.3)
        for passo in range(1, 11):
            self.xdotool("mousemove", px - 6 * passo, py - 3 * passo)
            time.sleep(0.1)
        self.xdotool("mouseup", 1)
        esperar(lambda: self.geometria()[:2] == (x0 - 60, y0 - 30), o_que="the window to move")

        x1, y1, _, _ = self.geometria()
        bx, by = self.centro_de(".tb-btn")
        self.xdotool("mousemove", bx, by, "mousedown", 1, "mousemove", bx - 60, by - 30,
                     "mouseup", 1)
        time.sleep(0.3)
        self.assertEqual(self.geometria()[:2], (x1, y1))

    def test_clique_duplo_na_barra_maximiza(self):
        self.restaurar()
        px, py = self.barra_livre()
        self.xdotool("mousemove", px, py, "click", "--repeat", 2, "--delay", 80, 1)
        esperar(lambda: "MAXIMIZED_VERT" in self.estado(), o_que="maximised")
        esperar(lambda: self.geometria()[2:] == (1600, 1000), o_que="full screen size")
        px, py = self.barra_livre()
        self.xdotool("mousemove", px, py, "click", "--repeat", 2, "--delay", 80, 1)
        esperar(lambda: "MAXIMIZED" not in self.estado(), o_que="restored")

    def test_bordas_redimensionam_ate_o_minimo(self):
        self.restaurar()
        x, y, w, h = self.geometria()
        self.xdotool("mousemove", x + w - 2, y + h - 2, "mousedown", 1)
        time.sleep(0.3)  # the window manager takes over the pointer
        for passo in range(1, 11):
            self.xdotool("mousemove", x + w - 2 + 10 * passo, y + h - 2 + 5 * passo)
        self.xdotool("mouseup", 1)
        esperar(lambda: self.geometria()[2:] == (w + 100, h + 50), o_que="a bigger window")
        x, y, w, h = self.geometria()
        self.xdotool("mousemove", x + w - 2, y + h // 2, "mousedown", 1)
        time.sleep(0.3)
        for passo in range(1, 11):
            self.xdotool("mousemove", x + w - 2 - 60 * passo, y + h // 2)
        self.xdotool("mouseup", 1)
        esperar(lambda: self.geometria()[2] == 1024, o_que="the minimum width")

    def test_seletor_de_pasta(self):
        escolhida = self.raiz / "Pasta do 'usuario' 2"
        escolhida.mkdir()
        self.abrir_dialogo("dialogo|abrir", {"pasta": True, "multiplos": False,
                                             "titulo": "Escolha a pasta"})
        self.xdotool("key", "ctrl+l")
        self.xdotool("type", "--delay", 20, str(escolhida))
        self.xdotool("key", "Return")
        self.assertEqual(self.fim(), {"ok": True, "v": str(escolhida)})

        self.abrir_dialogo("dialogo|abrir", {"pasta": True, "multiplos": False,
                                             "titulo": "Escolha a pasta"})
        self.xdotool("key", "Escape")
        self.assertEqual(self.fim(), {"ok": True, "v": None})

    def test_dialogo_de_salvar_concedido(self):
        self.abrir_dialogo("dialogo|salvar", {"titulo": "Salvar como"})
        self.xdotool("key", "Escape")
        self.assertEqual(self.fim(), {"ok": True, "v": None})

    def test_minimizar(self):
        self.restaurar()
        self.s.pedir("POST", f"/element/{self.botao('win-minimizar')}/click", {})
        esperar(lambda: "HIDDEN" in self.estado(), o_que="minimised")
        self.xdotool("windowactivate", "--sync", self.id_x)
        esperar(lambda: "HIDDEN" not in self.estado(), o_que="shown again")

    def botao(self, id_da_mensagem):
        rotulo = self.s.script(
            "return document.querySelectorAll('.winctl button')[arguments[0]].getAttribute('aria-label')",
            {"win-minimizar": 0, "win-maximizar": 1, "win-fechar": 2}[id_da_mensagem],
        )
        elemento = self.s.pedir("POST", "/element", {
            "using": "css selector", "value": f".winctl button[aria-label='{rotulo}']"})
        return next(iter(elemento.values()))


class ChamadasQueAPonteDeixavaSemResposta(ComAplicativo):
    """Calls the JSON reader refused used to stay pending for ever: every call settles."""

    def resultados(self, corpo, *args):
        return self.s.aguardar(
            "const ponte = window.__PONTE_ULVANE__;"
            "const desfecho = async (p) => { try { return {ok: true, v: await p}; }"
            " catch (v) { return {ok: false, v}; } };" + corpo,
            *args,
        )["v"]

    def test_surrogado_sozinho_chega_ao_comando(self):
        self.idioma_do_motor("pt-BR")
        # A folder whose name holds what WTF-8 makes of an unpaired surrogate, a name Windows
        # allows; JSON.stringify writes the page's text of it as "\\ud800".
        estranha = bytes(self.raiz) + b"/a\xed\xa0\x80b"
        os.mkdir(estranha)
        r = self.resultados(
            """
            const [raiz] = arguments;
            return [await desfecho(ponte.chamar('preparar', {categorias: ['documentos'],
                                                             destino: raiz + '/a\\ud800b'})),
                    await desfecho(ponte.chamar('abrir_pasta', {caminho: raiz + '/c\\udc00'}))];
            """,
            str(self.raiz),
        )
        # The package was made in that very folder; its path comes back as display text, one
        # U+FFFD for each byte that is not UTF-8 in a Linux name.
        self.assertTrue(r[0]["ok"], r[0])
        pacotes = os.listdir(estranha)
        self.assertEqual(len(pacotes), 1, pacotes)
        self.assertTrue(os.path.isfile(estranha + b"/" + pacotes[0] + b"/rezudiz.json"))
        self.assertEqual(r[0]["v"]["pasta"],
                         f"{self.raiz}/a{3 * chr(0xFFFD)}b/" + pacotes[0].decode())
        self.assertEqual(r[1], {"ok": False, "v": f"não encontrado: {self.raiz}/c{3 * chr(0xFFFD)}"})
        # And read back from there.
        plano = self.resultados(
            "return await desfecho(ponte.chamar('planejar', {pacote: arguments[0] + '/a\\ud800b/'"
            " + arguments[1]}));",
            str(self.raiz),
            pacotes[0].decode(),
        )
        self.assertTrue(plano["ok"], plano)
        self.assertEqual(plano["v"]["iguais"], 1)

    def test_argumentos_fundos_demais(self):
        r = self.resultados(
            """
            let fundo = 'x';
            for (let i = 0; i < 200; i++) fundo = [fundo];
            return [await desfecho(ponte.chamar('planejar', {pacote: fundo})),
                    await desfecho(ponte.chamar('evento|ouvir', {evento: fundo})),
                    await desfecho(ponte.chamar('analisar', {x: fundo}))];
            """
        )
        for desfecho, argumento, nome in zip(r, ("pacote", "evento", "x"),
                                             ("planejar", "evento|ouvir", "analisar")):
            self.assertFalse(desfecho["ok"], desfecho)
            self.assertRegex(desfecho["v"], f"^invalid args `{argumento}` for command `{nome}`: "
                                            r"recursion limit exceeded at line 1 column \d+$")

    def test_mensagem_grande_demais_e_recusada_sem_ser_lida(self):
        r = self.resultados(
            """
            const grande = await desfecho(ponte.chamar('planejar', {pacote: 'x'.repeat(100 << 20)}));
            return [grande, await desfecho(ponte.chamar('sobre', {}))];
            """
        )
        self.assertFalse(r[0]["ok"])
        self.assertRegex(r[0]["v"], "^invalid args `args` for command `planejar`: the message of "
                                    r"1048\d{5} bytes is over the limit of 16777216 bytes$")
        self.assertEqual(r[1]["v"]["versao"], ARGS.versao)

    def test_caixas_de_mensagem_nao_se_abrem(self):
        # The page gets nothing, no, and no text, at once; no window appears.
        r = self.s.script("return [alert('a'), confirm('b'), prompt('c', 'd')]")
        self.assertEqual(r, [None, False, None])
        nomes = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid),
                                "--name", ".+"], capture_output=True, text=True).stdout.split()
        self.assertEqual(len(nomes), 1, nomes)


class FecharDuranteAMedicao(ComAplicativo):
    """Measurements held back by the test program until a file appears."""

    @classmethod
    def variaveis(cls):
        return {"ULVANE_TRASMOV_TESTE_MEDICAO": str(cls.raiz / "medir")}

    def test_nenhuma_espera_por_outra_e_fechar_nao_espera_nenhuma(self):
        # More than any fixed pool would hold: every one starts while the others run.
        self.s.script("for (let i = 0; i < 24; i++) window.__PONTE_ULVANE__.chamar('analisar', {});"
                      " return 1")
        comecos = self.raiz / "medir.comecos"
        esperar(lambda: comecos.exists() and comecos.read_text().count("comecou") == 24,
                o_que="24 measurements running at once")
        # The close button while they all run: the program goes without waiting for them.
        self.s.script("setTimeout(() => window.__PONTE_ULVANE__.chamar('janela|fechar',"
                      " {janela: 'main'}), 100); return 1")
        esperar(lambda: not vivo(self.pid), tempo=30, o_que="the program to end")
        self.assertFalse((self.raiz / "medir").exists())


class FecharDuranteOPreparo(ComAplicativo):
    """A build held back by the test program, its wait deaf to the stop flag, as a long scan is."""

    @classmethod
    def variaveis(cls):
        return {"ULVANE_TRASMOV_TESTE_PREPARO": str(cls.raiz / "preparar")}

    def visivel(self):
        return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.pid),
                               "--name", "^Ulvane Trasmov$"], capture_output=True, text=True).stdout.split()

    def test_a_janela_some_enquanto_o_preparo_termina(self):
        self.assertTrue(self.visivel())
        # Released whatever happens, so that a failing case does not leave the program waiting.
        self.addCleanup((self.raiz / "preparar").write_bytes, b"")
        destino = self.raiz / "destino"
        destino.mkdir()
        self.iniciar_longo("preparar", {"categorias": ["documentos"], "destino": str(destino)})
        comecos = self.raiz / "preparar.comecos"
        esperar(lambda: comecos.exists(), o_que="the build to start")
        os.kill(self.pid, signal.SIGTERM)
        # The close waits for the build, but the window leaves the screen at once.
        esperar(lambda: not self.visivel(), tempo=5, o_que="the window to leave the screen")
        self.assertTrue(vivo(self.pid), "the program must still wait for its build")
        (self.raiz / "preparar").write_bytes(b"")
        esperar(lambda: not vivo(self.pid), tempo=30, o_que="the program to end")


class SinalComOSeletorAberto(ComAplicativo):
    def test_um_sigterm_fecha_o_seletor_e_a_janela(self):
        self.abrir_dialogo("dialogo|abrir", {"pasta": True, "multiplos": False,
                                             "titulo": "Escolha a pasta"})
        os.kill(self.pid, signal.SIGTERM)
        esperar(lambda: not vivo(self.pid), tempo=30, o_que="the program to end")


class Captura(ComAplicativo):
    def test_captura_da_janela(self):
        destino = Path(ARGS.capturas)
        destino.mkdir(parents=True, exist_ok=True)
        arquivo = destino / "janela.png"
        # The version in the footer came back through the bridge from `sobre`.
        esperar(lambda: ARGS.versao in (self.s.script(
            "const f = document.querySelector('.foot-note.fim'); return f && f.textContent") or ""),
            o_que="the version from sobre")

        # The screen lags the document a little: take pictures until two in a row agree, and
        # the picture is of a painted page, not of the bare window.
        anterior = None

        def estavel():
            nonlocal anterior
            subprocess.run(["import", "-window", "root", str(arquivo)], check=True)
            atual = arquivo.read_bytes()
            pronta = atual == anterior and len(atual) > 50_000
            anterior = atual
            return pronta

        esperar(estavel, passo=0.5, o_que="a steady picture of the painted window")


class Fontes(ComAplicativo):
    def test_emoji_em_cores(self):
        """A name with an emoji shows it in colour, from the machine's emoji font, not as a box."""
        cores = self.s.script(
            """
            const c = document.createElement('canvas');
            c.width = c.height = 64;
            const g = c.getContext('2d');
            g.font = '48px ' + getComputedStyle(document.body).fontFamily;
            g.fillStyle = '#000';
            g.fillText('🎉', 4, 52);
            const d = g.getImageData(0, 0, 64, 64).data;
            let cores = 0;
            for (let i = 0; i < d.length; i += 4)
              if (d[i + 3] > 0 && Math.max(d[i], d[i + 1], d[i + 2]) - Math.min(d[i], d[i + 1], d[i + 2]) > 60)
                cores++;
            return cores;
            """
        )
        self.assertGreater(cores, 200)


class SemAutomacao(unittest.TestCase):
    """The program that ships cannot be driven from outside."""

    def test_programa_entregue_recusa_automacao(self):
        raiz = Path(tempfile.mkdtemp(prefix="ulvane-janela-"))
        motorista = Motorista(ARGS.sem_automacao, ambiente(raiz, raiz))
        try:
            # The driver waits in vain for the program to let it in, or gives up itself.
            with self.assertRaises((ErroDoWebDriver, TimeoutError)):
                motorista.abrir_sessao(tempo=20)
            self.assertTrue(filhos_de(motorista.processo.pid), "the program did start")
        finally:
            encerrar(motorista, filhos_de(motorista.processo.pid))
            shutil.rmtree(raiz, ignore_errors=True)


class IdiomaDoUsuario(unittest.TestCase):
    """The page takes its language from navigator.language: it must be the user's preferred
    language, as WebView2 gives it on Windows, whichever locales this machine has installed
    (none but C here), and the engine then speaks the page's language."""

    def abrir(self, variaveis):
        raiz = Path(tempfile.mkdtemp(prefix="ulvane-janela-"))
        self.addCleanup(shutil.rmtree, raiz, True)
        amb = ambiente(raiz, raiz)
        for nome in ("ULVANE_TRASMOV_IDIOMA", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"):
            amb.pop(nome, None)
        amb.update(variaveis)
        motorista = Motorista(ARGS.programa, amb)
        self.addCleanup(lambda: encerrar(motorista, filhos_de(motorista.processo.pid)))
        s = motorista.abrir_sessao()
        esperar_pagina(s)
        return s

    def test_a_pagina_segue_o_idioma_do_usuario(self):
        casos = [
            ({"LANG": "pt_BR.UTF-8"}, "pt-BR", "pt-BR", "Documentos"),
            ({"LANGUAGE": "de_AT:fr", "LANG": "ja_JP.UTF-8"}, "de-AT", "de", "Dokumente"),
            ({"LC_ALL": "it_IT.UTF-8@euro", "LC_MESSAGES": "es_ES.UTF-8", "LANG": "fr_FR.UTF-8"},
             "it-IT", "it", "Documenti"),
            # The language set for the program comes first; the user's own tag when it agrees.
            ({"ULVANE_TRASMOV_IDIOMA": "pt-BR", "LANG": "C.UTF-8"}, "pt-BR", "pt-BR",
             "Documentos"),
            ({"ULVANE_TRASMOV_IDIOMA": "ja", "LANGUAGE": "de_AT:fr"}, "ja", "ja", "ドキュメント"),
            ({"ULVANE_TRASMOV_IDIOMA": " de ", "LANG": "de_AT.UTF-8"}, "de-AT", "de", "Dokumente"),
        ]
        for variaveis, idioma, codigo, documentos in casos:
            with self.subTest(**variaveis):
                s = self.abrir(variaveis)
                self.assertEqual(s.script("return navigator.language"), idioma)
                self.assertEqual(s.script("return document.documentElement.lang"), codigo)
                # The page told the engine its language before anything else it asked.
                medicao = s.aguardar("return await window.__PONTE_ULVANE__.chamar('analisar', {});")
                self.assertEqual(medicao["v"]["categorias"][1]["nome"], documentos, medicao)


    def test_o_idioma_escolhido_na_pagina_prevalece(self):
        s = self.abrir({"ULVANE_TRASMOV_IDIOMA": "pt-BR", "LANG": "C.UTF-8"})
        s.script("localStorage.setItem('idioma', 'ar'); location.reload(); return 1")
        esperar(lambda: s.script("return document.documentElement.lang") == "ar",
                o_que="the page in the language stored on it")
        esperar_pagina(s)
        self.assertEqual(s.script("return document.documentElement.dir"), "rtl")


class SemTela(unittest.TestCase):
    def test_sem_tela_sai_com_101(self):
        raiz = Path(tempfile.mkdtemp(prefix="ulvane-janela-"))
        try:
            amb = ambiente(raiz, raiz)
            amb.pop("DISPLAY", None)
            amb.pop("WAYLAND_DISPLAY", None)
            r = subprocess.run([ARGS.sem_automacao], env=amb, capture_output=True, text=True,
                               timeout=60)
            self.assertEqual(r.returncode, 101)
            self.assertTrue(r.stderr.startswith("erro ao iniciar o Ulvane Trasmov: "), r.stderr)
            self.assertEqual(r.stdout, "")
        finally:
            shutil.rmtree(raiz, ignore_errors=True)


def main():
    global ARGS
    analisador = argparse.ArgumentParser()
    analisador.add_argument("--programa", required=True)
    analisador.add_argument("--sem-automacao", required=True)
    analisador.add_argument("--pagina", required=True)
    analisador.add_argument("--capturas", required=True)
    analisador.add_argument("--versao", required=True)
    ARGS, resto = analisador.parse_known_args()
    # A window manager, so that maximise, minimise, move and resize mean something.
    gerente = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(0.5)
        programa = unittest.main(argv=[sys.argv[0], *resto], exit=False, verbosity=2)
    finally:
        gerente.terminate()
        gerente.wait()
    sys.exit(0 if programa.result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
