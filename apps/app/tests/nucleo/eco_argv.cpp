// A harmless stand-in for Explorer in the tests: writes the arguments it received, as the C
// runtime split them and as CommandLineToArgvW splits them, to the file named by ULVANE_ECO.
// Each list is its count, then each argument as its length and its UTF-16 units.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

namespace {

void lista(std::wstring& saida, int n, wchar_t** argumentos) {
    saida.push_back(static_cast<wchar_t>(n > 0 ? n - 1 : 0));
    for (int i = 1; i < n; ++i) {
        std::wstring argumento = argumentos[i];
        saida.push_back(static_cast<wchar_t>(argumento.size()));
        saida += argumento;
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const wchar_t* destino = _wgetenv(L"ULVANE_ECO");
    if (destino == nullptr) return 2;
    std::wstring saida;
    lista(saida, argc, argv);
    int n = 0;
    wchar_t** partes = CommandLineToArgvW(GetCommandLineW(), &n);
    lista(saida, partes ? n : 0, partes);
    LocalFree(partes);
    HANDLE arquivo = CreateFileW(destino, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (arquivo == INVALID_HANDLE_VALUE) return 3;
    DWORD escritos = 0;
    WriteFile(arquivo, saida.data(), static_cast<DWORD>(saida.size() * sizeof(wchar_t)), &escritos,
              nullptr);
    CloseHandle(arquivo);
    return 0;
}
