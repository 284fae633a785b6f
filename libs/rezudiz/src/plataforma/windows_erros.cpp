// System errors on Windows: GetLastError codes and the system's text for them.
#include <string>
#include <string_view>

#include "plataforma/windows_interno.hpp"
#include "texto/utf.hpp"

namespace rezudiz::plataforma {

using nativo::erro_win32;
using nativo::w;

ErroSistema ErroSistema::ultimo() { return erro_win32(); }

// codigo may be empty, and an empty one compares unequal to each constant, so an error built from
// a description alone fails this test and the ones below.
bool ErroSistema::nao_existe() const {
    return codigo == ERROR_FILE_NOT_FOUND || codigo == ERROR_PATH_NOT_FOUND;
}

bool ErroSistema::ja_existe() const {
    return codigo == ERROR_FILE_EXISTS || codigo == ERROR_ALREADY_EXISTS;
}

// Registry enumeration ends with this code; a folder search ends with ERROR_NO_MORE_FILES instead,
// which does not match here.
bool ErroSistema::fim_da_lista() const { return codigo == ERROR_NO_MORE_ITEMS; }

bool ErroSistema::interrompido() const { return false; }

bool ErroSistema::disco_cheio() const {
    constexpr DWORD COTA_EXCEDIDA = 1295;  // ERROR_DISK_QUOTA_EXCEEDED, not in mingw's headers
    return codigo == ERROR_DISK_FULL || codigo == ERROR_HANDLE_DISK_FULL || codigo == COTA_EXCEDIDA;
}

namespace {

constexpr DWORD BIT_NTSTATUS = 0x10000000;

std::string mensagem_do_sistema(std::int32_t codigo) {
    DWORD numero = static_cast<DWORD>(codigo);
    DWORD bandeiras = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    HMODULE modulo = nullptr;
    // The bit marks an NTSTATUS wrapped as an HRESULT, whose text lives in ntdll. It comes off
    // before the lookup, so 0xD0000022 is searched as 0xC0000022. With a null module handle the
    // number stays whole and just the system's own table is searched.
    if (numero & BIT_NTSTATUS) {
        modulo = GetModuleHandleW(L"NTDLL.DLL");
        if (modulo != nullptr) {
            numero &= ~BIT_NTSTATUS;
            bandeiras |= FORMAT_MESSAGE_FROM_HMODULE;
        }
    }
    char16_t buffer[2048];
    DWORD n = FormatMessageW(bandeiras, modulo, numero, 0, w(buffer), 2048, nullptr);
    // Read before anything else runs: building the text below may allocate, and an allocation
    // is free to change the thread's last error.
    const DWORD falha = n == 0 ? GetLastError() : 0;
    std::string prefixo = "OS Error " + std::to_string(codigo);
    if (n == 0) return prefixo + " (FormatMessageW() returned error " + std::to_string(falha) + ")";
    std::u16string_view texto(buffer, n);
    // System messages usually end in a line break, cut here so that the suffix added by
    // texto_do_erro stays on the same line.
    while (!texto.empty() &&
           (texto.back() == u' ' || texto.back() == u'\t' || texto.back() == u'\n' ||
            texto.back() == u'\f' || texto.back() == u'\r'))
        texto.remove_suffix(1);
    auto utf8 = texto::utf16_para_utf8(texto);
    if (!utf8) return prefixo + " (FormatMessageW() returned invalid UTF-16)";
    return *utf8;
}

}  // namespace

// An error without a code gives its description alone; code 5 gives the system's text followed by
// " (os error 5)".
std::string texto_do_erro(const ErroSistema& erro) {
    if (!erro.codigo) return erro.descricao;
    return mensagem_do_sistema(*erro.codigo) + " (os error " + std::to_string(*erro.codigo) + ")";
}

}  // namespace rezudiz::plataforma
