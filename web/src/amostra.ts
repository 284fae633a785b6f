// Answers of the bridge when the page runs outside the desktop shell, so
// every screen can be shown and reviewed in a plain browser.
import { texto } from './textos';
import type {
  Categoria,
  Ensaio,
  Medicao,
  PacotePronto,
  Programa,
  Progresso,
  Recebimento,
  SobreOApp,
} from './tipos';

export interface EstadoDoExemplo {
  tratador(): ((progresso: Progresso) => void) | null;
  cancelado(): boolean;
  limpar_cancelado(): void;
}

const MiB = 1024 ** 2;
const GiB = 1024 ** 3;
const PASTA_DO_USUARIO = 'C:\\Users\\usuario';
const COMPUTADOR = 'NOTEBOOK-SALA';
const NOME_DO_PACOTE = 'Ulvane Trasmov - NOTEBOOK-SALA - 2026-10-29 14h05';
const ENDERECO = 'https://ulvane.example/trasmov';

const PROGRAMAS: readonly Programa[] = [
  { nome: 'Adobe Acrobat Reader', versao: '24.3', editor: 'Adobe' },
  { nome: 'Google Chrome', editor: 'Google LLC' },
  { nome: 'Microsoft 365 - pt-br', editor: 'Microsoft Corporation' },
  { nome: 'Spotify', editor: 'Spotify AB' },
  { nome: 'WhatsApp', editor: 'WhatsApp Inc.' },
  { nome: 'Zoom Workplace', editor: 'Zoom Communications' },
  { nome: '7-Zip 23.01 (x64)', editor: 'Editora Exemplo' },
];

const A_REINSTALAR = (): Programa[] => PROGRAMAS.filter((p) => p.nome !== 'Google Chrome').map((p) => ({ ...p }));

export const DADOS_DE_EXEMPLO: Medicao = {
  computador: COMPUTADOR,
  categorias: [
    { categoria: 'area_de_trabalho', nome: 'Área de Trabalho', pasta: `${PASTA_DO_USUARIO}\\Desktop`, arquivos: 86, bytes: 412 * MiB },
    { categoria: 'documentos', nome: 'Documentos', pasta: `${PASTA_DO_USUARIO}\\Documents`, arquivos: 3214, bytes: 1.4 * GiB },
    { categoria: 'imagens', nome: 'Imagens', pasta: `${PASTA_DO_USUARIO}\\Pictures`, arquivos: 18420, bytes: 46.2 * GiB },
    { categoria: 'musicas', nome: 'Músicas', pasta: `${PASTA_DO_USUARIO}\\Music`, arquivos: 940, bytes: 5.1 * GiB },
    { categoria: 'videos', nome: 'Vídeos', pasta: `${PASTA_DO_USUARIO}\\Videos`, arquivos: 212, bytes: 31.7 * GiB },
    { categoria: 'downloads', nome: 'Downloads', pasta: `${PASTA_DO_USUARIO}\\Downloads`, arquivos: 1290, bytes: 8.3 * GiB },
    {
      categoria: 'email',
      nome: 'E-mails do Outlook (.pst)',
      pasta: `${PASTA_DO_USUARIO}\\AppData\\Local\\Microsoft\\Outlook`,
      arquivos: 1,
      bytes: 2.2 * GiB,
    },
    { categoria: 'favoritos', nome: 'Favoritos dos navegadores', pasta: '', arquivos: 318, bytes: 0 },
    { categoria: 'programas', nome: 'Lista de programas', pasta: '', arquivos: 47, bytes: 0 },
  ],
  ignorados: { so_na_nuvem: 1240, atalhos_de_pasta: 3, sistema: 58, sem_acesso: 0 },
  favoritos: [
    { navegador: 'Chrome', perfil: 'Default', quantidade: 254 },
    { navegador: 'Edge', perfil: 'Default', quantidade: 64 },
  ],
  firefox: false,
  programas: PROGRAMAS.map((p) => ({ ...p })),
};

function esperar(ms: number): Promise<void> {
  return new Promise((resolver) => setTimeout(resolver, ms));
}

function arquivos_de_exemplo(): string[] {
  return [texto('ex-conta-luz'), texto('ex-foto-viagem'), texto('ex-orcamento'), texto('ex-curriculo')];
}

const PASSOS_DA_COPIA = 40;

async function simular_copia(
  estado: EstadoDoExemplo,
  bytes_total: number,
  arquivos_total: number,
  nomes: readonly string[],
): Promise<void> {
  estado.limpar_cancelado();
  for (let passo = 1; passo <= PASSOS_DA_COPIA; passo++) {
    await esperar(70);
    if (estado.cancelado()) throw { erro: 'cancelado' };
    estado.tratador()?.({
      etapa: 'copiando',
      arquivos_feitos: Math.round((arquivos_total * passo) / PASSOS_DA_COPIA),
      arquivos_total,
      bytes_feitos: (bytes_total * passo) / PASSOS_DA_COPIA,
      bytes_total,
      atual: nomes[passo % nomes.length],
    });
  }
}

export function sobre(): Promise<SobreOApp> {
  return Promise.resolve({ url: ENDERECO, versao: '0.1.1' });
}

export async function analise(): Promise<Medicao> {
  await esperar(900);
  return DADOS_DE_EXEMPLO;
}

// A drive root such as E:\ already ends in the separator; a second one would show a
// path that Windows never gives.
function dentro_de(pasta: string, nome: string): string {
  return pasta.endsWith('\\') ? `${pasta}${nome}` : `${pasta}\\${nome}`;
}

export async function pacote(
  estado: EstadoDoExemplo,
  categorias: readonly Categoria[],
  destino: string,
): Promise<PacotePronto> {
  const linhas = DADOS_DE_EXEMPLO.categorias.filter((c) => categorias.includes(c.categoria));
  const bytes = linhas.reduce((soma, c) => soma + c.bytes, 0);
  const arquivos = linhas.filter((c) => c.bytes > 0).reduce((soma, c) => soma + c.arquivos, 0);
  await simular_copia(estado, bytes, arquivos, arquivos_de_exemplo());
  return {
    pasta: dentro_de(destino, NOME_DO_PACOTE),
    arquivos,
    bytes,
    favoritos: categorias.includes('favoritos') ? 318 : 0,
    programas: categorias.includes('programas') ? 47 : 0,
    falhas: [{ categoria: 'documentos', relativo: texto('ex-planilha-aberta'), motivo: texto('ex-motivo-aberto') }],
  };
}

export async function plano(): Promise<Ensaio> {
  await esperar(800);
  return {
    computador: COMPUTADOR,
    criado_em: Date.now() / 1000 - 3600,
    novos: 1824,
    iguais: 12,
    outro_nome: 3,
    bytes: 1.7 * GiB,
    inseguros: 0,
    favoritos: ['Chrome', 'Edge'].map((navegador, i) => ({
      navegador,
      arquivo: texto('arq-favoritos', { navegador }),
      quantidade: i === 0 ? 254 : 64,
    })),
    firefox: false,
    programas_faltando: A_REINSTALAR(),
    programas_instalados: 1,
  };
}

function com_marca(relativo: string): string {
  const nome = relativo.slice(relativo.lastIndexOf('/') + 1);
  const extensao = /\.[^.]+$/.exec(nome)?.[0] ?? '';
  const base = nome.slice(0, nome.length - extensao.length);
  return `${base} (${texto('marca-pc-antigo')})${extensao}`;
}

export async function recebimento(estado: EstadoDoExemplo): Promise<Recebimento> {
  await simular_copia(estado, 1.7 * GiB, 1839, arquivos_de_exemplo());
  const documentos = `${PASTA_DO_USUARIO}\\Documents`;
  return {
    copiados: 1827,
    iguais: 12,
    renomeados: (['ex-curriculo', 'ex-lista-compras', 'ex-recibo'] as const).map((id) => {
      const relativo = texto(id);
      return { relativo, novo_nome: com_marca(relativo) };
    }),
    bytes: 1.7 * GiB,
    falhas: [],
    favoritos: ['Chrome', 'Edge'].map(
      (navegador) => `${documentos}\\${texto('pasta-favoritos')}\\${texto('arq-favoritos', { navegador })}`,
    ),
    programas_faltando: A_REINSTALAR(),
    relatorio: `${documentos}\\${texto('arq-relatorio', { quando: '2026-10-29 15h10' })}`,
  };
}
