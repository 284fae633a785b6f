import { beforeAll, describe, expect, it } from 'vitest';
import fonte_da_ponte from '../ponte/injetada.js?raw';
import type { PonteDaCasca } from '../src/casca';

// The same bridge script in WebView2 (Windows): no WebKit message handler, only
// window.chrome.webview, through which the page posts its calls and the shell's
// texts arrive as message events. Its own file: the script installs itself once per window.
const enviadas: string[] = [];
const webview = Object.assign(new EventTarget(), {
  postMessage: (texto: string) => {
    enviadas.push(texto);
  },
});

const ponte = () => (window as unknown as { __PONTE_ULVANE__?: PonteDaCasca }).__PONTE_ULVANE__;

function chega(dados: unknown) {
  webview.dispatchEvent(new MessageEvent('message', { data: dados }));
}

beforeAll(() => {
  (window as unknown as { chrome: unknown }).chrome = { webview };
  // eslint-disable-next-line @typescript-eslint/no-implied-eval, @typescript-eslint/no-unsafe-call
  new Function(fonte_da_ponte)();
});

describe('a ponte no WebView2', () => {
  it('se instala sem o canal do WebKit', () => {
    expect(ponte()?.janela).toBe('main');
  });

  it('manda a chamada por chrome.webview.postMessage e resolve com a resposta que chega por message', async () => {
    const resposta = ponte()!.chamar('sobre', {});
    const enviada = JSON.parse(enviadas.at(-1)!) as { tipo: string; id: number; documento: string; nome: string };
    expect(enviada).toMatchObject({ tipo: 'chamar', nome: 'sobre', args: {} });
    chega('{"tipo":"resposta","documento":"outro","id":' + enviada.id + ',"ok":true,"valor":1}');
    chega({ tipo: 'resposta', id: enviada.id, ok: true, valor: 2 });
    chega(
      JSON.stringify({ tipo: 'resposta', documento: enviada.documento, id: enviada.id, ok: true, valor: { versao: '0.1.1' } }),
    );
    await expect(resposta).resolves.toEqual({ versao: '0.1.1' });
  });

  it('entrega os eventos ao retorno registrado', () => {
    const recebidos: unknown[] = [];
    const retorno = ponte()!.registrar((e) => recebidos.push(e));
    const documento = (JSON.parse(enviadas.at(-1)!) as { documento: string }).documento;
    chega(
      JSON.stringify({
        tipo: 'evento',
        documento,
        retorno,
        evento: { nome: 'progresso', id: 1, dados: { arquivos_feitos: 0 } },
      }),
    );
    expect(recebidos).toEqual([{ nome: 'progresso', id: 1, dados: { arquivos_feitos: 0 } }]);
  });
});
