// Both flows on the sample data, in the page as a plain browser opens it (no shell).
// janela.py runs one step per call, after ajudantes.js, as the body of an async function
// that receives `nome` and ends with `return await PASSOS[nome]()`. A step clicks as a
// user would, waits for what must follow, throws when it does not come, and answers with
// the capture to take and the step to run next.
/* global $, $$, ate, clicar, em_repouso, mudar_idioma, texto_de */

const PASSOS = {
  async inicio() {
    await ate(() => $('section.screen h1'), 'start screen');
    await ate(() => $('.foot-note.fim'), 'version in the footer');
    mudar_idioma('pt-BR');
    await ate(() => document.documentElement.lang === 'pt-BR', 'pt-BR applied');
    await em_repouso();
    return { captura: 'webkit-inicio-pt-BR', proximo: 'antigo_medir' };
  },

  async antigo_medir() {
    clicar('.opt', 0);
    await ate(() => $('.lendo'), 'measuring card');
    await ate(() => $('.lcats'), 'category list');
    const marcadas = $$('.lcats [role=checkbox][aria-checked=true]').length;
    if (marcadas !== 9) throw new Error(`${marcadas} categories preselected, not 9`);
    await em_repouso();
    return { captura: 'webkit-antigo-escolha', proximo: 'antigo_montar' };
  },

  async antigo_montar() {
    clicar('button.dest');
    await ate(() => $('button.dest.on'), 'chosen destination');
    clicar('.btn-primary');
    await ate(() => texto_de('.andamento .num') !== '', 'progress counts');
    return { captura: 'webkit-antigo-montando', proximo: 'antigo_cancelar' };
  },

  async antigo_cancelar() {
    clicar('.andamento .btn-ghost');
    await ate(() => $('.erro-box'), 'error box after cancelling');
    if ($('.andamento')) throw new Error('the progress card stayed after the cancel');
    return { captura: 'webkit-antigo-cancelado', proximo: 'antigo_pronto' };
  },

  async antigo_pronto() {
    clicar('.btn-primary');
    await ate(() => $('.feito'), 'package-ready view');
    const falhas = texto_de('.feito .sv.danger');
    if (falhas !== '1') throw new Error(`failures shown as "${falhas}"`);
    await em_repouso();
    return { captura: 'webkit-antigo-pronto', proximo: 'japones' };
  },

  async japones() {
    clicar('.foot .end .btn-ghost');
    await ate(() => $('.options'), 'start screen');
    mudar_idioma('ja');
    await ate(() => document.documentElement.lang === 'ja', 'Japanese applied');
    await em_repouso();
    return { captura: 'webkit-inicio-ja', proximo: 'novo_previa' };
  },

  async novo_previa() {
    mudar_idioma('ar');
    await ate(() => document.documentElement.dir === 'rtl', 'right-to-left document');
    clicar('.opt', 1);
    await ate(() => $('button.dest'), 'package picker');
    clicar('button.dest');
    await ate(() => $('.fromto'), 'preview');
    await em_repouso();
    return { captura: 'webkit-novo-previa-ar', proximo: 'novo_recebendo' };
  },

  async novo_recebendo() {
    clicar('.btn-primary');
    await ate(() => texto_de('.andamento .num') !== '', 'progress counts');
    return { captura: 'webkit-novo-recebendo-ar', proximo: 'novo_relatorio' };
  },

  async novo_relatorio() {
    await ate(() => $('.feito'), 'report view');
    const tarefas = $$('.task');
    if (tarefas.length !== 6) throw new Error(`${tarefas.length} programs to reinstall, not 6`);
    tarefas[1].click();
    await ate(() => $$('.task.done').length === 1, 'a ticked program');
    $('.scroll').scrollTop = 0;
    await em_repouso();
    return { captura: 'webkit-novo-relatorio-ar', proximo: 'fim' };
  },

  async fim() {
    return { erros: [...window.__erros_do_teste] };
  },
};
