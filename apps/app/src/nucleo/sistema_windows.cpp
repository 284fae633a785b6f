/*
 * Opens folders, files and addresses by starting one program with a single argument. The three
 * overrides only shape that argument; all of them end in `iniciar_programa`, which checks it,
 * builds the quoted command line and creates the process. The program and the choice to wait are
 * fixed when the object is made.
 */
#include "nucleo/sistema_windows.hpp"

#include <windows.h>

#include <utility>

#include "nucleo/linha_de_comando.hpp"
#include "rezudiz/sistema.hpp"
#include "texto/utf.hpp"

namespace nucleo {

namespace {

namespace p = rezudiz::plataforma;

// Must run right after the failed call, because another system call in between may replace the
// thread's last error code.
std::string erro_do_sistema() {
    return p::texto_do_codigo(static_cast<std::int32_t>(GetLastError()));
}

// On Windows wchar_t is 16 bits wide like char16_t, so only the pointer type changes and no text
// is copied.
wchar_t* w(char16_t* texto) { return reinterpret_cast<wchar_t*>(texto); }
const wchar_t* w(const char16_t* texto) { return reinterpret_cast<const wchar_t*>(texto); }

class SistemaDoWindows : public Sistema {
public:
    SistemaDoWindows(std::u16string programa, bool esperar_o_fim)
        : programa_(std::move(programa)), esperar_o_fim_(esperar_o_fim) {}

    std::expected<void, std::string> abrir_pasta(const p::Caminho& pasta) override {
        return iniciar(pasta);
    }
    std::expected<void, std::string> mostrar_arquivo(const p::Caminho& arquivo) override {
        // Switch and path form one argument, so a blank in the path puts the quotes around both:
        // C:\a b.txt gives "/select,C:\a b.txt".
        return iniciar(u"/select," + arquivo);
    }
    std::expected<void, std::string> abrir_endereco(std::string_view url) override {
        // Text that cannot be converted to UTF-16 is refused before any process starts.
        auto unidades = texto::utf8_para_utf16(url);
        if (!unidades) return std::unexpected(std::string("endereço não permitido"));
        return iniciar(*unidades);
    }

private:
    std::expected<void, std::string> iniciar(std::u16string_view argumento) {
        return iniciar_programa(programa_, argumento, esperar_o_fim_);
    }

    std::u16string programa_;
    bool esperar_o_fim_;
};

}  // namespace

std::u16string caminho_do_explorer() {
    std::u16string pasta(MAX_PATH, u'\0');
    UINT tamanho = GetWindowsDirectoryW(w(pasta.data()), static_cast<UINT>(pasta.size()));
    // Zero means failure, and a value that does not fit is the size needed, not a length. For
    // C:\Windows the call returns 10, and the buffer is cut to those 10 units.
    if (tamanho == 0 || tamanho >= pasta.size()) return u"C:\\Windows\\explorer.exe";
    pasta.resize(tamanho);
    // A Windows folder at the root of a drive already ends in a backslash.
    if (pasta.back() != u'\\') pasta += u'\\';
    return pasta + u"explorer.exe";
}

std::expected<void, std::string> iniciar_programa(std::u16string_view programa,
                                                  std::u16string_view argumento,
                                                  bool esperar_o_fim) {
    // A NUL would end the command line early and drop the rest of the argument.
    if (argumento.find(u'\0') != std::u16string_view::npos ||
        programa.find(u'\0') != std::u16string_view::npos)
        return std::unexpected(p::texto_do_codigo(ERROR_INVALID_PARAMETER));
    // A view need not end in NUL, which CreateProcessW requires, hence the copy.
    std::u16string nome(programa);
    // CreateProcessW may write into the command line, so it needs a modifiable buffer of its own.
    std::u16string linha = linha_de_comando(programa, argumento);
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    PROCESS_INFORMATION processo{};
    // The program is named by its full path, and the line is parsed by it alone: no shell.
    if (!CreateProcessW(w(nome.c_str()), w(linha.data()), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &inicio, &processo))
        return std::unexpected(erro_do_sistema());
    // Blocks the calling thread with no time limit until the program ends; its exit code is not
    // read.
    if (esperar_o_fim) WaitForSingleObject(processo.hProcess, INFINITE);
    // Both handles belong to the caller after a successful start. Closing them does not end the
    // process.
    CloseHandle(processo.hThread);
    CloseHandle(processo.hProcess);
    return {};
}

std::unique_ptr<Sistema> sistema_do_windows(std::u16string programa, bool esperar_o_fim) {
    return std::make_unique<SistemaDoWindows>(std::move(programa), esperar_o_fim);
}

std::unique_ptr<Sistema> sistema_do_windows() {
    return sistema_do_windows(caminho_do_explorer(), false);
}

}  // namespace nucleo
