// The page's only door to the native side. The shell injects this script at
// document start, before any script of the page runs, in the window `main`.
// The message shapes are described in protocolo.md beside this file; the fake
// in falsa.ts drives this very script, so keep the three together.
//
// Page -> shell: JSON text through the WebKit message handler `ulvane`.
// Shell -> page: JSON text handed to the receiver function; the shell never
// sends script source, so nothing it forwards (paths, error texts) can run.
(function () {
  'use strict';

  var NOME_DA_PONTE = '__PONTE_ULVANE__';
  var NOME_DO_RECEPTOR = '__ULVANE_RECEBER__';
  var ATRIBUTO_DE_ARRASTO = 'data-ulvane-arrasto';
  var JANELA = 'main';
  var VERSAO_DO_PROTOCOLO = 1;

  // Injected once per document; a second injection must not replace the
  // registries the page already holds ids of.
  if (Object.prototype.hasOwnProperty.call(window, NOME_DA_PONTE)) return;

  // WebKitGTK's message handler `ulvane`, or WebView2's chrome.webview (Windows).
  var tratadores = window.webkit && window.webkit.messageHandlers;
  var webview2 = window.chrome && window.chrome.webview;
  var canal = (tratadores && tratadores.ulvane) || webview2;
  if (!canal || typeof canal.postMessage !== 'function') return;

  // This document's own mark, sent with every call and echoed by the shell in what it sends
  // back: an answer or event meant for a document this one replaced (a reload) is dropped, even
  // when its ids match ones this document has given out since.
  var DOCUMENTO = marca_do_documento();

  var pendentes = new Map();
  var proxima_chamada = 1;
  var retornos = new Map();
  var proximo_retorno = 1;

  function marca_do_documento() {
    var partes = new Uint32Array(4);
    if (window.crypto && typeof window.crypto.getRandomValues === 'function') {
      window.crypto.getRandomValues(partes);
    } else {
      for (var i = 0; i < partes.length; i++) partes[i] = Math.floor(Math.random() * 0x100000000);
    }
    var marca = '';
    for (var j = 0; j < partes.length; j++) marca += partes[j].toString(16);
    return marca;
  }

  function como_texto(erro) {
    if (erro && typeof erro.message === 'string') return erro.message;
    return String(erro);
  }

  function chamar(nome, args) {
    return new Promise(function (resolver, rejeitar) {
      var id = proxima_chamada++;
      var mensagem;
      try {
        mensagem = JSON.stringify({
          tipo: 'chamar',
          id: id,
          documento: DOCUMENTO,
          nome: String(nome),
          args: args === undefined ? {} : args,
        });
      } catch (erro) {
        rejeitar(como_texto(erro));
        return;
      }
      pendentes.set(id, { resolver: resolver, rejeitar: rejeitar });
      try {
        canal.postMessage(mensagem);
      } catch (erro) {
        pendentes.delete(id);
        rejeitar(como_texto(erro));
      }
    });
  }

  function registrar(funcao) {
    if (typeof funcao !== 'function') throw new TypeError('registrar: não é uma função');
    var id = proximo_retorno++;
    retornos.set(id, funcao);
    return id;
  }

  function remover(id) {
    retornos.delete(id);
  }

  function responder(mensagem) {
    var pendente = pendentes.get(mensagem.id);
    if (!pendente) return;
    pendentes.delete(mensagem.id);
    if (mensagem.ok === true) pendente.resolver(mensagem.valor);
    else pendente.rejeitar(mensagem.valor);
  }

  // A page callback that throws must not stop the delivery of the messages after it (the shell
  // hands several over in one go, answers among them): its error is reported, not thrown.
  function relatar(erro) {
    if (typeof window.reportError === 'function') window.reportError(erro);
    else
      setTimeout(function () {
        throw erro;
      }, 0);
  }

  function entregar(mensagem) {
    // A callback removed a moment ago still has events in flight: they are dropped.
    var funcao = retornos.get(mensagem.retorno);
    if (!funcao) return;
    try {
      funcao(mensagem.evento);
    } catch (erro) {
      relatar(erro);
    }
  }

  function receber(texto) {
    if (typeof texto !== 'string') return false;
    var mensagem;
    try {
      mensagem = JSON.parse(texto);
    } catch (erro) {
      return false;
    }
    if (!mensagem || typeof mensagem !== 'object') return false;
    if ('documento' in mensagem && mensagem.documento !== DOCUMENTO) return false;
    if (mensagem.tipo === 'resposta') responder(mensagem);
    else if (mensagem.tipo === 'evento') entregar(mensagem);
    else return false;
    return true;
  }

  var CLICAVEIS = { A: 1, BUTTON: 1, INPUT: 1, LABEL: 1, OPTION: 1, SELECT: 1, TEXTAREA: 1 };

  // Only a press on a marked element itself counts, never on one of its
  // children: the title bar's buttons and menus stay clickable.
  function ao_apertar(evento) {
    if (evento.button !== 0) return;
    var alvo = evento.target;
    if (!alvo || typeof alvo.getAttribute !== 'function') return;
    if (alvo.getAttribute(ATRIBUTO_DE_ARRASTO) !== 'true') return;
    if (CLICAVEIS[alvo.tagName]) return;
    var operacao;
    if (evento.detail === 1) operacao = 'janela|arrastar';
    else if (evento.detail === 2) operacao = 'janela|alternar_maximizar_interno';
    else return;
    evento.preventDefault();
    chamar(operacao, { janela: JANELA }).catch(function () {});
  }

  window.addEventListener('mousedown', ao_apertar, true);

  Object.defineProperty(window, NOME_DO_RECEPTOR, { value: receber });
  // WebView2 delivers the shell's texts as message events, one per text.
  if (canal === webview2 && typeof webview2.addEventListener === 'function') {
    webview2.addEventListener('message', function (evento) {
      receber(evento.data);
    });
  }
  Object.defineProperty(window, NOME_DA_PONTE, {
    value: Object.freeze({
      protocolo: VERSAO_DO_PROTOCOLO,
      janela: JANELA,
      atributo_de_arrasto: ATRIBUTO_DE_ARRASTO,
      chamar: chamar,
      registrar: registrar,
      remover: remover,
    }),
  });
})();
