// Fetched relative to the main module, so it is served from the same assets folder.
import logo from './logo.png';

export const LOGO: string = logo;
