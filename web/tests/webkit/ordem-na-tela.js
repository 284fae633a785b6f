// Where pieces of a text stand on screen, to check the order a name or path is drawn in.
// Runs in the page: janela.py puts it before each WebKitGTK step, beside ajudantes.js, and
// the Chromium end-to-end tests evaluate it there too.
/* exported em_ordem_na_tela, inteiras_na_tela */

// The box of each piece, looked up in order in the element's text (across the isolates
// inside it), each after the one before. A piece's box is the union of its characters'
// boxes: WebKit gives a range that starts a right-to-left run the box of the whole run.
function caixas_das_partes(elemento, partes) {
  const nos = [];
  const andar = document.createTreeWalker(elemento, NodeFilter.SHOW_TEXT);
  for (let no = andar.nextNode(); no; no = andar.nextNode()) nos.push(no);
  const texto = nos.map((n) => n.data).join('');
  // Where the character at `indice` starts, or where the one before it ends.
  const lugar = (indice, fim) => {
    let resto = indice;
    for (const no of nos) {
      if (resto < no.data.length || (fim && resto === no.data.length)) return [no, resto];
      resto -= no.data.length;
    }
    return [nos.at(-1), nos.at(-1).data.length];
  };
  let de = 0;
  return partes.map((parte) => {
    const onde = texto.indexOf(parte, de);
    if (onde < 0) return { parte, falta: true };
    de = onde + parte.length;
    let caixa = null;
    for (let i = onde; i < de; i++) {
      if (/\s/.test(texto[i]) || /[\udc00-\udfff]/.test(texto[i])) continue;
      const faixa = document.createRange();
      faixa.setStart(...lugar(i, false));
      faixa.setEnd(...lugar(/[\ud800-\udbff]/.test(texto[i]) ? i + 2 : i + 1, true));
      // A character right after a soft wrap also has an empty box at the end of the line
      // above (where its range starts), which the bounding box would take in.
      for (const r of faixa.getClientRects()) {
        if (r.width === 0) continue;
        caixa = caixa
          ? { left: Math.min(caixa.left, r.left), right: Math.max(caixa.right, r.right), top: Math.min(caixa.top, r.top), bottom: Math.max(caixa.bottom, r.bottom) }
          : { left: r.left, right: r.right, top: r.top, bottom: r.bottom };
      }
    }
    if (!caixa) return { parte, falta: true };
    return { parte, left: caixa.left, right: caixa.right, top: caixa.top, bottom: caixa.bottom, linha: (caixa.top + caixa.bottom) / 2 };
  });
}

// Null when the pieces, given in the order they were typed, stand one after the other in
// reading order for `direcao` ('ltr': each to the right of the one before, 'rtl': to its
// left), a later line also counting as after; else what is out of order.
function em_ordem_na_tela(elemento, partes, direcao) {
  if (!elemento) return `no element for ${partes.join(' | ')}`;
  const caixas = caixas_das_partes(elemento, partes);
  const faltam = caixas.filter((c) => c.falta).map((c) => c.parte);
  if (faltam.length > 0) return `not in "${elemento.textContent}": ${faltam.join(' | ')}`;
  for (let i = 1; i < caixas.length; i++) {
    const antes = caixas[i - 1];
    const agora = caixas[i];
    if (agora.linha > antes.linha + 4) continue; // on a later line
    const depois = direcao === 'ltr' ? agora.left >= antes.right - 1 : agora.right <= antes.left + 1;
    if (agora.linha < antes.linha - 4 || !depois) {
      return `"${agora.parte}" is not after "${antes.parte}" (${direcao}) in "${elemento.textContent}": ${JSON.stringify(caixas)}`;
    }
  }
  return null;
}

// Null when each piece stands whole on one line, else the pieces cut by a line break: a
// folder name or a date a path must not be broken in where the line has room for it.
function inteiras_na_tela(elemento, partes) {
  if (!elemento) return `no element for ${partes.join(' | ')}`;
  const altura_da_linha = parseFloat(getComputedStyle(elemento).lineHeight) || 20;
  const caixas = caixas_das_partes(elemento, partes);
  const faltam = caixas.filter((c) => c.falta).map((c) => c.parte);
  if (faltam.length > 0) return `not in "${elemento.textContent}": ${faltam.join(' | ')}`;
  const cortadas = caixas.filter((c) => c.bottom - c.top > altura_da_linha * 1.5);
  if (cortadas.length === 0) return null;
  return `broken over lines in "${elemento.textContent}": ${cortadas.map((c) => c.parte).join(' | ')}`;
}
