import { resolve } from 'node:path';

export const PASTA_WEB = resolve(__dirname, '..');
export const PASTA_DO_REPOSITORIO = resolve(PASTA_WEB, '..');
export const LOCALES_DA_PAGINA = resolve(PASTA_WEB, 'locales');
export const LOCALES_DO_MOTOR = resolve(PASTA_DO_REPOSITORIO, 'libs/rezudiz/locales');
