#include <windows.h>

#include "janela_windows/principal.hpp"

// A window program: no console, and no command-line arguments are read.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return janela_windows::executar(); }
