"""A small W3C WebDriver client (standard library only) for WebKitWebDriver, and the start of the
real application under it."""

import json
import os
import socket
import subprocess
import time
import urllib.error
import urllib.request


class ErroDoWebDriver(Exception):
    def __init__(self, status, valor):
        super().__init__(f"{status}: {valor}")
        self.valor = valor


def porta_livre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Sessao:
    def __init__(self, base, id_da_sessao):
        self.base = base
        self.id = id_da_sessao

    def pedir(self, metodo, caminho, corpo=None):
        dados = None if corpo is None else json.dumps(corpo).encode()
        pedido = urllib.request.Request(
            f"{self.base}/session/{self.id}{caminho}",
            data=dados,
            method=metodo,
            headers={"Content-Type": "application/json"},
        )
        try:
            with urllib.request.urlopen(pedido, timeout=120) as r:
                return json.loads(r.read())["value"]
        except urllib.error.HTTPError as e:
            raise ErroDoWebDriver(e.code, json.loads(e.read()).get("value")) from None

    def script(self, corpo, *args):
        return self.pedir("POST", "/execute/sync", {"script": corpo, "args": list(args)})

    # The body runs as an async function that sees the given `arguments`; what it returns, or
    # what it throws, comes back as {"ok": bool, "v": value}.
    def aguardar(self, corpo, *args):
        embrulho = (
            "const fim = arguments[arguments.length - 1];"
            "(async function () {" + corpo + "}).apply(null, Array.from(arguments).slice(0, -1))"
            ".then(v => fim({ok: true, v}), e => fim({ok: false, v: e}));"
        )
        return self.pedir("POST", "/execute/async", {"script": embrulho, "args": list(args)})

    def ir(self, endereco):
        return self.pedir("POST", "/url", {"url": endereco})

    def endereco(self):
        return self.pedir("GET", "/url")

    def retangulo(self):
        return self.pedir("GET", "/window/rect")


class Motorista:
    """WebKitWebDriver on a free port, one session on the program given."""

    def __init__(self, programa, ambiente, pasta=None):
        self.porta = porta_livre()
        self.processo = subprocess.Popen(
            ["WebKitWebDriver", f"--port={self.porta}"],
            env=ambiente,
            cwd=pasta,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        self.base = f"http://127.0.0.1:{self.porta}"
        self.programa = programa
        self._esperar_servico()

    def _esperar_servico(self):
        for _ in range(200):
            try:
                with urllib.request.urlopen(f"{self.base}/status", timeout=2) as r:
                    if json.loads(r.read())["value"]["ready"]:
                        return
            except (urllib.error.URLError, ConnectionError):
                pass
            time.sleep(0.05)
        raise RuntimeError("WebKitWebDriver did not start")

    def abrir_sessao(self, tempo=120):
        corpo = {
            "capabilities": {
                "alwaysMatch": {
                    "webkitgtk:browserOptions": {"binary": self.programa, "args": []},
                }
            }
        }
        pedido = urllib.request.Request(
            f"{self.base}/session",
            data=json.dumps(corpo).encode(),
            method="POST",
            headers={"Content-Type": "application/json"},
        )
        try:
            with urllib.request.urlopen(pedido, timeout=tempo) as r:
                valor = json.loads(r.read())["value"]
        except urllib.error.HTTPError as e:
            raise ErroDoWebDriver(e.code, json.loads(e.read()).get("value")) from None
        return Sessao(self.base, valor["sessionId"])

    def fechar(self):
        self.processo.terminate()
        self.processo.wait(timeout=30)
