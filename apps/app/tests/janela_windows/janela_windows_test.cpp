// The real ulvane-trasmov.exe under Wine (in Xvfb), each case in a folder of its own beside the
// stand-in WebView2Loader.dll, which plays the page from a script and records what the host
// asked of the web view. The profile and every destination are temporary folders.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "contexto/configuracao.hpp"
#include "contexto/servir_pagina.hpp"
#include "ponte_embutida.hpp"
#include "texto/utf.hpp"

namespace {

// Runs the built program as a child process and judges it by its exit code, its error text, the
// files it leaves and the record of what it asked of the web view. Caso owns a temporary folder;
// its rodar copies the program in, writes the script, sets the environment, waits for the end and
// parses the record into an Execucao for the tests to query. Script lines are tab-separated steps,
// partly composed by chamada and roteiro_de_preparar. Nothing is checked until the process has
// ended, so a script has to finish by closing the window. Files must be read while the Caso lives,
// because its destructor deletes them.
std::wstring largo(std::string_view s) {
    const auto u = texto::wtf8_para_utf16(s);
    return std::wstring(u.begin(), u.end());
}
// The way back from `largo`. WTF-8 can also carry unpaired surrogates, which Windows allows in
// file names.
std::string estreito(std::wstring_view s) {
    return texto::utf16_para_wtf8(std::u16string(s.begin(), s.end()));
}

std::wstring pasta_deste_programa() {
    wchar_t caminho[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, caminho, MAX_PATH);
    std::wstring s(caminho, n);
    // Cuts at the last backslash and drops it, so callers add their own separator.
    return s.substr(0, s.find_last_of(L'\\'));
}

// Returns nothing because ASSERT_NE leaves the function with a plain return. A failure is recorded
// against the test, but the caller carries on.
void escrever(const std::wstring& arquivo, std::string_view bytes) {
    HANDLE h = CreateFileW(arquivo.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << estreito(arquivo);
    DWORD escritos = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &escritos, nullptr);
    CloseHandle(h);
}

// A file that cannot be opened reads as "", just like an empty one. A comparison of two reads
// therefore needs one side known to be non-empty.
std::string ler(const std::wstring& arquivo) {
    std::string bytes;
    // Sharing for writing lets the read succeed even while another handle still has the file open
    // for writing.
    HANDLE h = CreateFileW(arquivo.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    char pedaco[65536];
    DWORD lidos = 0;
    while (ReadFile(h, pedaco, sizeof pedaco, &lidos, nullptr) && lidos > 0) {
        bytes.append(pedaco, lidos);
    }
    CloseHandle(h);
    return bytes;
}

// Every file below `pasta`, by its path below it ("\"-separated).
std::vector<std::wstring> arquivos_em(const std::wstring& pasta, const std::wstring& base = L"") {
    std::vector<std::wstring> achados;
    WIN32_FIND_DATAW d;
    HANDLE h = FindFirstFileW((pasta + L"\\*").c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return achados;
    do {
        const std::wstring nome = d.cFileName;
        // Every listing includes the folder itself and its parent. Descending into them would
        // recurse without end.
        if (nome == L"." || nome == L"..") continue;
        // Carries the path below the first folder down the recursion: `praia.txt` inside `fotos`
        // comes out as `fotos\praia.txt`.
        const std::wstring relativo = base.empty() ? nome : base + L"\\" + nome;
        if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            auto dentro = arquivos_em(pasta + L"\\" + nome, relativo);
            achados.insert(achados.end(), dentro.begin(), dentro.end());
        } else {
            achados.push_back(relativo);
        }
    } while (FindNextFileW(h, &d));
    FindClose(h);
    return achados;
}

// Empties the folder depth first, because RemoveDirectoryW only removes an empty one. The search
// handle is closed before that, since an open one keeps the folder in use.
void apagar_arvore(const std::wstring& pasta) {
    WIN32_FIND_DATAW d;
    HANDLE h = FindFirstFileW((pasta + L"\\*").c_str(), &d);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring nome = d.cFileName;
            if (nome == L"." || nome == L"..") continue;
            const std::wstring caminho = pasta + L"\\" + nome;
            if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                apagar_arvore(caminho);
            } else {
                DeleteFileW(caminho.c_str());
            }
        } while (FindNextFileW(h, &d));
        FindClose(h);
    }
    RemoveDirectoryW(pasta.c_str());
}

// Undoes the escapes of a recorded value: a backslash followed by t, r or n becomes the control
// character, and before any other character the backslash is dropped, so a doubled one becomes
// single.
std::string desescapar(std::string_view s) {
    std::string d;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept as it is.
        if (s[i] != '\\' || i + 1 == s.size()) {
            d += s[i];
            continue;
        }
        const char c = s[++i];
        d += c == 't' ? '\t' : c == 'r' ? '\r' : c == 'n' ? '\n' : c;
    }
    return d;
}

// Splits at each tab and keeps empty fields, so n tabs give n + 1 parts and an empty value gives
// one empty part.
std::vector<std::string> campos(const std::string& valor) {
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    for (;;) {
        const auto tab = valor.find('\t', inicio);
        // With no tab left, the length computed from npos is larger than what remains, and substr
        // clips it to the rest of the string.
        partes.push_back(valor.substr(inicio, tab - inicio));
        if (tab == std::string::npos) return partes;
        inicio = tab + 1;
    }
}

// One line of the record. A key may occur many times, and the order of the lines is kept.
struct Fato {
    std::string chave;
    std::string valor;
};

// What one run left behind, held in memory except for the files under `pasta`. That folder belongs
// to the Caso, so the path is good only while the Caso lives.
struct Execucao {
    // Stays 0 when the process could not be created, but rodar has already recorded a test failure
    // in that case.
    DWORD saida = 0;
    std::string erro;
    std::vector<Fato> registro;
    std::wstring pasta;

    std::vector<std::string> todos(std::string_view chave) const {
        std::vector<std::string> v;
        for (const auto& f : registro)
            if (f.chave == chave) v.push_back(f.valor);
        return v;
    }
    // Takes the last value when a key was recorded more than once. The marker for a missing key
    // differs from a value recorded as empty, as `pasta_do_navegador` is expected to be.
    std::string um(std::string_view chave) const {
        auto v = todos(chave);
        return v.empty() ? std::string("(ausente)") : v.back();
    }
    // Index of the first line with this key, or -1. A missing key would compare as earlier than
    // anything, so a test of order must also check that the key is there.
    std::ptrdiff_t posicao(std::string_view chave) const {
        for (std::size_t i = 0; i < registro.size(); ++i)
            if (registro[i].chave == chave) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
    // The answer the page got for call `id`, or "" when it got none.
    std::string resposta(int id) const {
        // The closing comma keeps call 1 from matching the answer to call 10 or 12.
        const std::string marca = "\"id\":" + std::to_string(id) + ",";
        for (const auto& m : todos("mensagem"))
            if (m.find("\"tipo\":\"resposta\"") != std::string::npos &&
                m.find(marca) != std::string::npos)
                return m;
        return {};
    }
};

std::wstring pasta_nova() {
    // The process id separates runs and the counter separates the cases within one run.
    static int contagem = 0;
    wchar_t temporaria[MAX_PATH];
    GetTempPathW(MAX_PATH, temporaria);
    const std::wstring pasta = std::wstring(temporaria) + L"ulvane-janela-" +
                               std::to_wstring(GetCurrentProcessId()) + L"-" +
                               std::to_wstring(++contagem);
    CreateDirectoryW(pasta.c_str(), nullptr);
    return pasta;
}

struct Caso {
    // `perfil` is initialised from `pasta`, so the order of these two members matters.
    std::wstring pasta = pasta_nova();
    std::wstring perfil = pasta + L"\\perfil";
    // When false, the program is started without WebView2Loader.dll beside it.
    bool com_carregador = true;
    // Extra variables, applied after the defaults in rodar. A name used in both takes the value
    // given here, as the French case does with ULVANE_TRASMOV_IDIOMA.
    std::vector<std::pair<std::wstring, std::wstring>> ambiente;

    Caso() {
        CreateDirectoryW(perfil.c_str(), nullptr);
        CreateDirectoryW((perfil + L"\\Documents").c_str(), nullptr);
    }
    ~Caso() { apagar_arvore(pasta); }
    // A copy would hold the same folder, and whichever was destroyed first would delete it under
    // the other.
    Caso(const Caso&) = delete;
    Caso& operator=(const Caso&) = delete;

    // Runs the program once with this script and returns only after it has ended, so the record
    // and the error file are no longer being written when they are read.
    Execucao rodar(const std::string& roteiro) {
        const std::wstring origem = pasta_deste_programa();
        const std::wstring programa = pasta + L"\\ulvane-trasmov.exe";
        // The program runs from a copy in the case's own folder, so whether the loader is beside
        // it can differ from case to case.
        CopyFileW((origem + L"\\ulvane-trasmov.exe").c_str(), programa.c_str(), FALSE);
        if (com_carregador) {
            CopyFileW((origem + L"\\substituto\\WebView2Loader.dll").c_str(),
                      (pasta + L"\\WebView2Loader.dll").c_str(), FALSE);
        }
        const std::wstring registro = pasta + L"\\registro";
        CreateDirectoryW(registro.c_str(), nullptr);
        escrever(pasta + L"\\roteiro.txt", roteiro);

        std::vector<std::pair<std::wstring, std::wstring>> tudo = {
            {L"ULVANE_SUBSTITUTO_REGISTRO", registro},
            {L"ULVANE_SUBSTITUTO_ROTEIRO", pasta + L"\\roteiro.txt"},
            {L"ULVANE_TRASMOV_PERFIL", perfil},
            {L"ULVANE_TRASMOV_IDIOMA", L"pt-BR"},
        };
        tudo.insert(tudo.end(), ambiente.begin(), ambiente.end());
        // Set in this process because the child is created with a null environment block and so
        // inherits this one. They are removed again right after the launch, which keeps one case's
        // values out of the next.
        for (const auto& [nome, valor] : tudo) SetEnvironmentVariableW(nome.c_str(), valor.c_str());

        // Passing TRUE for inheritance to CreateProcessW is not enough: the handle itself must be
        // marked inheritable for the child to write its error text there.
        SECURITY_ATTRIBUTES herdavel{sizeof herdavel, nullptr, TRUE};
        const std::wstring arquivo_de_erro = pasta + L"\\erro.txt";
        HANDLE erro = CreateFileW(arquivo_de_erro.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                  &herdavel, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        STARTUPINFOW inicio{};
        inicio.cb = sizeof inicio;
        inicio.dwFlags = STARTF_USESTDHANDLES;
        inicio.hStdOutput = erro;
        inicio.hStdError = erro;
        PROCESS_INFORMATION processo{};
        // CreateProcessW may write into the command line, so it needs a buffer that can be
        // changed. The quotes keep a path with spaces together as one argument.
        std::wstring linha = L"\"" + programa + L"\"";
        Execucao e;
        e.pasta = pasta;
        const BOOL criado = CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, TRUE,
                                           0, nullptr, pasta.c_str(), &inicio, &processo);
        // The child has its own copy of the handle by now, so this process can let go of its one.
        CloseHandle(erro);
        for (const auto& [nome, valor] : tudo) SetEnvironmentVariableW(nome.c_str(), nullptr);
        EXPECT_TRUE(criado) << GetLastError();
        if (!criado) return e;
        // Not a measure of speed: only keeps a host that never ends from hanging the run.
        if (WaitForSingleObject(processo.hProcess, 300000) == WAIT_TIMEOUT) {
            ADD_FAILURE() << "the program did not end";
            // Termination only begins here. The wait after it makes sure that the process is gone
            // before its files are read and its folder deleted.
            TerminateProcess(processo.hProcess, 1);
            WaitForSingleObject(processo.hProcess, INFINITE);
        }
        GetExitCodeProcess(processo.hProcess, &e.saida);
        CloseHandle(processo.hProcess);
        CloseHandle(processo.hThread);
        e.erro = ler(arquivo_de_erro);
        const std::string texto = ler(registro + L"\\registro.txt");
        std::size_t comeco = 0;
        // Splits into lines first and unescapes afterwards, so an escaped line break inside a
        // value does not end its line. A last line without a line break is still taken.
        while (comeco < texto.size()) {
            auto fim = texto.find('\n', comeco);
            if (fim == std::string::npos) fim = texto.size();
            const std::string l = texto.substr(comeco, fim - comeco);
            // Only the first tab separates key from value; later ones stay in the value for
            // `campos`. A line with no tab becomes a key with an empty value.
            const auto tab = l.find('\t');
            e.registro.push_back(
                {l.substr(0, tab), tab == std::string::npos ? "" : desescapar(l.substr(tab + 1))});
            comeco = fim + 1;
        }
        return e;
    }
};

// Builds the message that a page's call consists of. `nome` and `args` go in unescaped, so `args`
// must already be valid JSON. The document is fixed at d1, which the events sent back are expected
// to repeat.
std::string chamada(int id, std::string_view nome, std::string_view args = "{}") {
    return "{\"tipo\":\"chamar\",\"id\":" + std::to_string(id) +
           ",\"documento\":\"d1\",\"nome\":\"" + std::string(nome) +
           "\",\"args\":" + std::string(args) + "}";
}

// Quotes a path for use inside JSON: `C:\a` becomes `"C:\\a"`. Backslashes and quotes are enough,
// since Windows does not allow control characters in file names.
std::string json_de(std::wstring_view caminho) {
    std::string s;
    for (char c : estreito(caminho)) {
        if (c == '\\' || c == '"') s += '\\';
        s += c;
    }
    return "\"" + s + "\"";
}

// The page's side of a build: it listens to `progresso`, asks for `preparar` of the documents
// into `destino`, and waits for `ate` before the script's next lines.
std::string roteiro_de_preparar(std::wstring_view destino, std::string_view ate) {
    // Waits for the answer to call 1 before sending `preparar`, so the listener is in place before
    // the first event can be sent. The 7 is the number by which the events are recognised later.
    return "postar\t" +
           chamada(1, "evento|ouvir",
                   R"({"evento":"progresso","alvo":{"tipo":"qualquer"},"retorno":7})") +
           "\nesperar\t\"id\":1,\n" + "postar\t" +
           chamada(2, "preparar",
                   "{\"categorias\":[\"documentos\"],\"destino\":" + json_de(destino) + "}") +
           "\nesperar\t" + std::string(ate) + "\n";
}

// "1280,800" gives {1280, 800}. A text that cannot be read, such as the marker for a missing key,
// leaves zeros, and the comparison then fails.
std::pair<long, long> par(const std::string& s) {
    long a = 0, b = 0;
    std::sscanf(s.c_str(), "%ld,%ld", &a, &b);
    return {a, b};
}

// The four numbers are edges, not a position and a size, so a width is right minus left.
RECT retangulo(const std::string& s) {
    RECT r{};
    std::sscanf(s.c_str(), "%ld,%ld,%ld,%ld", &r.left, &r.top, &r.right, &r.bottom);
    return r;
}

// Has no slash at the end, because the paths and resource keys appended to it begin with one.
constexpr std::string_view ORIGEM = "https://ulvane.localhost";

// Beside the program goes WebView2Loader.dll alone: everything else it imports is Windows' own.
// (Wine supplies a zlib1.dll of its own, so a program that needs one still runs here.)
TEST(JanelaWindows, OProgramaSoImportaDllsDoSistema) {
    const std::wstring programa = pasta_deste_programa() + L"\\ulvane-trasmov.exe";
    // Maps the program without running its code or loading what it imports. The import table can
    // then be read in place, each address being the base plus an offset.
    HMODULE imagem = LoadLibraryExW(programa.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_TRUE(imagem) << GetLastError();
    const auto* base = reinterpret_cast<const BYTE*>(imagem);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const auto& importacoes = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<std::string> dlls;
    // The table has no count: a descriptor whose Name is 0 ends it.
    for (const auto* d =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + importacoes.VirtualAddress);
         d->Name != 0; ++d) {
        std::string nome = reinterpret_cast<const char*>(base + d->Name);
        // The case of a DLL name varies between import tables, and the list below is in lower
        // case. The cast matters because tolower is undefined for negative values.
        for (auto& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        dlls.push_back(nome);
    }
    FreeLibrary(imagem);
    // WebView2Loader.dll is not in this list, so the program may not import it. Windows would
    // refuse to start a program whose imported DLL is missing, and the next test needs it to start
    // and report that itself.
    const std::vector<std::string> do_sistema = {"advapi32.dll", "dwmapi.dll",  "gdi32.dll",
                                                 "kernel32.dll", "msvcrt.dll",  "ole32.dll",
                                                 "shell32.dll",  "shlwapi.dll", "user32.dll"};
    // Without this, an import table read as empty would let the loop below pass without checking
    // anything.
    EXPECT_FALSE(dlls.empty());
    for (const auto& dll : dlls) {
        EXPECT_NE(std::find(do_sistema.begin(), do_sistema.end(), dll), do_sistema.end()) << dll;
    }
}

TEST(JanelaWindows, SemOCarregadorOProgramaParaComORelatorioESaida101) {
    Caso caso;
    caso.com_carregador = false;
    const auto e = caso.rodar("janela\nfechar\n");
    EXPECT_EQ(e.saida, 101u);
    // rfind with position 0 can only match at the start, so this checks a prefix.
    EXPECT_EQ(e.erro.rfind("erro ao iniciar o Ulvane Trasmov: ", 0), 0u) << e.erro;
    EXPECT_NE(e.erro.find("WebView2Loader.dll"), std::string::npos) << e.erro;
    // A record that was not written reads as "", which gives no lines at all.
    EXPECT_TRUE(e.registro.empty() || e.registro.front().chave.empty());
}

TEST(JanelaWindows, SemRuntimeOuSemControladorOProgramaParaComORelatorio) {
    // Each variable makes a different step of the web view's creation fail, and the reason after
    // the common prefix tells which one.
    const std::pair<const wchar_t*, const char*> casos[] = {
        {L"ULVANE_SUBSTITUTO_SEM_RUNTIME", "the WebView2 environment cannot be created"},
        {L"ULVANE_SUBSTITUTO_SEM_CONTROLADOR", "the WebView2 controller cannot be created"},
    };
    for (const auto& [variavel, motivo] : casos) {
        // A new Caso on each pass, so neither the folder nor the record of the first failure is
        // seen by the second.
        Caso caso;
        caso.ambiente = {{variavel, L"1"}};
        const auto e = caso.rodar("janela\nfechar\n");
        EXPECT_EQ(e.saida, 101u) << motivo;
        EXPECT_EQ(e.erro.rfind(std::string("erro ao iniciar o Ulvane Trasmov: ") + motivo, 0), 0u)
            << e.erro;
    }
}

TEST(JanelaWindows, AJanelaTemOTamanhoOMinimoEOEstiloDaConfiguracao) {
    Caso caso;
    // Overrides the pt-BR that rodar sets. Further down, the web view is expected to get only the
    // language, "fr", without the region.
    caso.ambiente = {{L"ULVANE_TRASMOV_IDIOMA", L"fr-CA"}};
    const auto e = caso.rodar("janela\nfechar\n");
    ASSERT_EQ(e.saida, 0u) << e.erro;

    const long dpi = std::stol(e.um("dpi"));
    // Sizes are configured for 96 dpi and scaled to the screen's: at 120 dpi, 1280 by 800 becomes
    // 1600 by 1000. MulDiv rounds to the nearest pixel.
    const auto escala = [&](long v) -> long { return MulDiv(v, dpi, 96); };
    EXPECT_EQ(par(e.um("cliente")), std::make_pair(escala(1280), escala(800)));
    EXPECT_EQ(par(e.um("minimo_do_cliente")), std::make_pair(escala(1024), escala(560)));
    // Centred in the work area, to the pixel that an odd margin leaves.
    const RECT j = retangulo(e.um("janela"));
    const RECT t = retangulo(e.um("trabalho"));
    // Compares the left margin with the right one. With 101 spare pixels the margins are 50 and
    // 51, hence the tolerance of 1.
    EXPECT_LE(std::abs((j.left - t.left) - (t.right - j.right)), 1) << e.um("janela");
    EXPECT_LE(std::abs((j.top - t.top) - (t.bottom - j.bottom)), 1) << e.um("janela");
    // No system title bar: the page starts at the window's top edge.
    EXPECT_EQ(par(e.um("origem_do_cliente")).second, j.top);
    // The styles are recorded as hexadecimal text, so they are parsed in base 16 before the bits
    // are tested.
    const DWORD estilo = std::stoul(e.um("estilo"), nullptr, 16);
    const DWORD estilo_ex = std::stoul(e.um("estilo_ex"), nullptr, 16);
    EXPECT_TRUE(estilo & WS_THICKFRAME) << "resizable from its edges";
    EXPECT_TRUE(estilo & WS_MINIMIZEBOX);
    EXPECT_TRUE(estilo & WS_MAXIMIZEBOX);
    EXPECT_TRUE(estilo_ex & WS_EX_APPWINDOW) << "shown in the taskbar";
    EXPECT_FALSE(estilo_ex & WS_EX_TOOLWINDOW);
    EXPECT_EQ(e.um("titulo"), "Ulvane Trasmov");
    EXPECT_EQ(e.um("visivel"), "1");
    EXPECT_EQ(e.um("icone"), "1");
    EXPECT_EQ(e.um("limites"),
              "0,0," + std::to_string(escala(1280)) + "," + std::to_string(escala(800)));

    EXPECT_EQ(e.um("idioma"), "fr");
    EXPECT_EQ(e.um("pasta_do_navegador"), "");
    const std::string dados = e.um("pasta_de_dados");
    EXPECT_TRUE(dados.ends_with("\\com.ulvane.trasmov")) << dados;
    // The profile variable points inside the case's folder, yet the web view's data folder must
    // lie outside it.
    EXPECT_EQ(dados.find(estreito(caso.pasta)), std::string::npos) << dados;
    // The whole list is compared, so an extra setting, a missing one or a different order fails as
    // well.
    EXPECT_EQ(e.todos("configuracao"),
              (std::vector<std::string>{"IsScriptEnabled=1", "IsWebMessageEnabled=1",
                                        "AreDefaultScriptDialogsEnabled=0", "IsStatusBarEnabled=0",
                                        "AreDevToolsEnabled=0", "AreDefaultContextMenusEnabled=0",
                                        "AreHostObjectsAllowed=0", "IsZoomControlEnabled=0"}));
    EXPECT_EQ(e.todos("filtro"), std::vector<std::string>{std::string(ORIGEM) + "/*\t0"});
    EXPECT_EQ(e.todos("fechado").size(), 1u);
}

TEST(JanelaWindows, APonteEntraAntesDaPaginaEAPaginaEServidaDaTabela) {
    // Builds the page in the test's own process as well, to have the expected answers at hand for
    // comparison with what the program served.
    auto montado = contexto::montar_contexto(contexto::pagina_do_programa());
    ASSERT_TRUE(montado);
    const auto& pagina = montado->pagina;
    std::string script, estilo;
    for (const auto& r : pagina.recursos) {
        if (r.chave.ends_with(".js") && script.empty()) script = r.chave;
        if (r.chave.ends_with(".css") && estilo.empty()) estilo = r.chave;
    }
    ASSERT_FALSE(script.empty());
    // The order matters: the checks below pick the answers by index, 0 for the root, 2 for the
    // script, 3 for the style sheet and 4 for the unknown path.
    const std::vector<std::string> enderecos = {
        std::string(ORIGEM) + "/",
        std::string(ORIGEM) + "/index.html?x=1#y",
        std::string(ORIGEM) + script,
        std::string(ORIGEM) + estilo,
        std::string(ORIGEM) + "/uma/tela/que/nao/existe",
    };
    std::string roteiro;
    for (const auto& a : enderecos) roteiro += "pedir\t" + a + "\n";
    Caso caso;
    const auto e = caso.rodar(roteiro + "fechar\n");
    ASSERT_EQ(e.saida, 0u) << e.erro;

    // The bridge is added once, before the one navigation, and is the page's own script.
    EXPECT_EQ(e.todos("script").size(), 1u);
    // Compares the full list, so a second navigation would fail here too.
    EXPECT_EQ(e.todos("navegar"), std::vector<std::string>{std::string(ORIGEM) + "/index.html"});
    EXPECT_LT(e.posicao("script"), e.posicao("navegar"));
    // The embedded array ends with a null character that is not part of the script, hence the size
    // minus one.
    EXPECT_EQ(ler(e.pasta + L"\\registro\\script.js"),
              std::string_view(embutidos::ponte_injetada, sizeof embutidos::ponte_injetada - 1));

    const auto respostas = e.todos("resposta");
    ASSERT_EQ(respostas.size(), enderecos.size());
    for (std::size_t i = 0; i < enderecos.size(); ++i) {
        const auto f = campos(respostas[i]);
        // The checks use four of the five fields: the address, the status, the headers and the
        // name of the file in which the body was saved.
        ASSERT_EQ(f.size(), 5u) << respostas[i];
        const auto esperada =
            contexto::servir_pagina(pagina, enderecos[i], montado->configuracao.origem,
                                    montado->configuracao.politica_de_conteudo);
        // The headers are compared as one string, so their order counts too: the content type
        // first, then the others in the order that servir_pagina gives them.
        std::string cabecalhos = "Content-Type: " + esperada.tipo;
        for (const auto& [nome, valor] : esperada.cabecalhos)
            cabecalhos += "\r\n" + nome + ": " + valor;
        EXPECT_EQ(f[0], enderecos[i]);
        EXPECT_EQ(f[1], "200") << enderecos[i];
        EXPECT_EQ(f[3], cabecalhos) << enderecos[i];
        EXPECT_EQ(ler(e.pasta + L"\\registro\\" + largo(f[4])), esperada.corpo) << enderecos[i];
    }
    // The bytes are the page's build output itself, read apart from the table's decoder.
    const auto arquivo_da_pagina = [](std::string chave) {
        // Wine maps drive Z: to the root of the host's file system by default. A path such as
        // /a/index.html therefore becomes `Z:\a\index.html`.
        std::wstring caminho = L"Z:" + largo(PAGINA_DO_PROGRAMA) + largo(chave);
        for (auto& c : caminho)
            if (c == L'/') c = L'\\';
        return ler(caminho);
    };
    const std::string documento_original = arquivo_da_pagina("/index.html");
    // `ler` gives "" for a missing file, and two empty strings would compare as equal. This makes
    // sure that the original was really found.
    ASSERT_FALSE(documento_original.empty());
    EXPECT_EQ(ler(e.pasta + L"\\registro\\" + largo(campos(respostas[0])[4])), documento_original);
    EXPECT_EQ(ler(e.pasta + L"\\registro\\" + largo(campos(respostas[2])[4])),
              arquivo_da_pagina(script));
    EXPECT_EQ(ler(e.pasta + L"\\registro\\" + largo(campos(respostas[3])[4])),
              arquivo_da_pagina(estilo));
    // What the page itself relies on, apart from the shared serving code.
    const auto documento = campos(respostas[0]);
    EXPECT_TRUE(documento[3].starts_with("Content-Type: text/html")) << documento[3];
    const auto politica = documento[3].find("Content-Security-Policy: ");
    ASSERT_NE(politica, std::string::npos);
    const auto script_src = documento[3].find("script-src 'self' 'sha256-", politica);
    EXPECT_NE(script_src, std::string::npos) << documento[3];
    std::size_t hashes = 0;
    // Counts each occurrence by searching again from one character past the last match.
    for (auto p = documento[3].find("'sha256-"); p != std::string::npos;
         p = documento[3].find("'sha256-", p + 1))
        ++hashes;
    EXPECT_EQ(hashes, 3u);
    EXPECT_NE(documento[3].find("Access-Control-Allow-Origin: https://ulvane.localhost"),
              std::string::npos);
    // The script is served without the policy that the document carries.
    EXPECT_EQ(campos(respostas[2])[3].find("Content-Security-Policy"), std::string::npos);
    // A path that matches no resource gets the same document as the root, with status 200 like the
    // others, so the page itself can decide what to show.
    EXPECT_EQ(ler(e.pasta + L"\\registro\\" + largo(campos(respostas[4])[4])),
              ler(e.pasta + L"\\registro\\" + largo(documento[4])));
}

TEST(JanelaWindows, ComandosDaPaginaERemetenteRecusado) {
    Caso caso;
    // These are 12 bytes in one file, the very figures that the answer to `analisar` must report
    // below.
    escrever(caso.perfil + L"\\Documents\\carta.txt", "Querida Ana,");
    // The two calls from foreign senders are not waited for, since no answer is expected. The
    // calls after them are answered as usual, so a refused sender does not stop the bridge.
    const std::string roteiro = "postar\t" + chamada(1, "sobre") + "\nesperar\t\"id\":1,\n" +
                                "postar_de\thttps://exemplo.invalid/\t" + chamada(2, "sobre") +
                                "\n" + "postar_de\thttps://ulvane.localhost.exemplo.invalid/\t" +
                                chamada(3, "sobre") + "\n" + "postar\t" + chamada(4, "analisar") +
                                "\nesperar\t\"id\":4,\n" + "postar\t" + chamada(5, "cancelar") +
                                "\nesperar\t\"id\":5,\n" + "postar\t" + chamada(6, "nao_existe") +
                                "\nesperar\t\"id\":6,\n" + "postar\t" +
                                chamada(7, "janela|maximizar", "{\"janela\":\"main\"}") +
                                "\nesperar\t\"id\":7,\n" + "fechar\n";
    const auto e = caso.rodar(roteiro);
    ASSERT_EQ(e.saida, 0u) << e.erro;
    EXPECT_TRUE(e.todos("esgotado").empty());

    EXPECT_NE(e.resposta(1).find("\"ok\":true,\"valor\":{\"url\":"), std::string::npos)
        << e.resposta(1);
    EXPECT_NE(e.resposta(1).find("\"versao\":\"0.1.1\"}"), std::string::npos);
    EXPECT_EQ(e.resposta(2), "") << "a sender outside the program's origin";
    EXPECT_EQ(e.resposta(3), "") << "a sender whose origin only begins like the program's";
    const std::string medicao = e.resposta(4);
    EXPECT_NE(medicao.find("\"ok\":true,\"valor\":{\"computador\":"), std::string::npos) << medicao;
    EXPECT_NE(medicao.find("\"categoria\":\"documentos\""), std::string::npos);
    EXPECT_NE(medicao.find("\"arquivos\":1,\"bytes\":12"), std::string::npos) << medicao;
    EXPECT_NE(e.resposta(5).find("\"ok\":true,\"valor\":null}"), std::string::npos);
    EXPECT_NE(e.resposta(6).find("\"ok\":false,\"valor\":\"Command nao_existe not found\""),
              std::string::npos)
        << e.resposta(6);
    // The bridge knows this operation but does not allow it. The title bar test uses
    // janela|alternar_maximizar instead, which is allowed.
    EXPECT_NE(
        e.resposta(7).find("\"ok\":false,\"valor\":\"operação não permitida: janela|maximizar\""),
        std::string::npos)
        << e.resposta(7);
}

TEST(JanelaWindows, PrepararMandaProgressoEResolveComOPacote) {
    Caso caso;
    escrever(caso.perfil + L"\\Documents\\carta.txt", "Querida Ana,");
    CreateDirectoryW((caso.perfil + L"\\Documents\\fotos").c_str(), nullptr);
    // Three mebibytes, in a subfolder. With the letter above that makes the two files that the
    // answer must count.
    escrever(caso.perfil + L"\\Documents\\fotos\\praia.txt", std::string(3 << 20, 'p'));
    const std::wstring destino = caso.pasta + L"\\destino";
    CreateDirectoryW(destino.c_str(), nullptr);
    const std::string roteiro = roteiro_de_preparar(destino, "\"id\":2,") + "fechar\n";
    const auto e = caso.rodar(roteiro);
    ASSERT_EQ(e.saida, 0u) << e.erro;

    const auto mensagens = e.todos("mensagem");
    std::size_t eventos = 0;
    // Positions in the list of messages, with -1 for not found yet.
    std::ptrdiff_t primeiro_evento = -1, resposta = -1;
    for (std::size_t i = 0; i < mensagens.size(); ++i) {
        // The prefix ties the event to document d1 and to the number 7 given when the listener was
        // registered, so a message meant for another listener does not count.
        if (mensagens[i].starts_with("{\"tipo\":\"evento\",\"documento\":\"d1\",\"retorno\":7,"
                                     "\"evento\":{\"nome\":\"progresso\"")) {
            ++eventos;
            if (primeiro_evento < 0) primeiro_evento = static_cast<std::ptrdiff_t>(i);
            EXPECT_NE(mensagens[i].find("\"dados\":{\"etapa\":\"copiando\""), std::string::npos);
        }
        if (mensagens[i] == e.resposta(2)) resposta = static_cast<std::ptrdiff_t>(i);
    }
    EXPECT_GE(eventos, 1u);
    // The first progress event must come before the final answer. The check above already rules
    // out the case where no event came and the position is still -1.
    EXPECT_LT(primeiro_evento, resposta);
    EXPECT_TRUE(e.todos("fio_errado").empty()) << "the job's events reach the page from its thread";
    EXPECT_NE(e.resposta(2).find("\"ok\":true,\"valor\":{\"pasta\":"), std::string::npos)
        << e.resposta(2);
    EXPECT_NE(e.resposta(2).find("\"arquivos\":2,"), std::string::npos) << e.resposta(2);
    bool manifesto = false;
    // The manifest may lie at any depth below the destination, so only the end of each path is
    // compared.
    for (const auto& a : arquivos_em(destino)) manifesto |= a.ends_with(L"rezudiz.json");
    EXPECT_TRUE(manifesto);
}

// The close button, Alt+F4 and the session's end all stop a running build and wait for it:
// every file left in the package is a whole copy, and there is no manifest.
TEST(JanelaWindows, FecharDuranteAConstrucaoNaoDeixaArquivoPelaMetade) {
    // Each way of ending gets its own Caso, so files copied in one pass cannot be counted in
    // another.
    for (const char* modo : {"fechar", "alt_f4", "fim_da_sessao"}) {
        Caso caso;
        const std::wstring documentos = caso.perfil + L"\\Documents";
        // 24 files of 4 MiB make 96 MiB, enough work for the closing to fall in the middle. Each
        // file is filled with its own letter, from a to x, so content from the wrong file would be
        // noticed.
        for (int i = 0; i < 24; ++i) {
            std::string conteudo(4 << 20, static_cast<char>('a' + i));
            escrever(documentos + L"\\grande-" + std::to_wstring(i) + L".bin", conteudo);
        }
        const std::wstring destino = caso.pasta + L"\\destino";
        CreateDirectoryW(destino.c_str(), nullptr);
        // Waits only for the first progress message, not for the answer, and then ends the program
        // while the copying is still going on.
        const std::string roteiro =
            roteiro_de_preparar(destino, "\"nome\":\"progresso\"") + modo + "\n";
        const auto e = caso.rodar(roteiro);
        EXPECT_EQ(e.saida, 0u) << modo << e.erro;
        EXPECT_EQ(e.resposta(2), "") << modo << ": the build ended before it was stopped";
        std::size_t copiados = 0;
        for (const auto& a : arquivos_em(destino)) {
            EXPECT_FALSE(a.ends_with(L"rezudiz.json")) << modo;
            // Strips the folders that the package puts before a name, so that a copy can be
            // compared with its source: `x\grande-3.bin` becomes `grande-3.bin`.
            const auto barra = a.find_last_of(L'\\');
            const std::wstring nome = barra == std::wstring::npos ? a : a.substr(barra + 1);
            if (!nome.starts_with(L"grande-")) continue;
            ++copiados;
            // Compares all the bytes, so a copy cut short by the closing would fail even if it had
            // the right name.
            EXPECT_EQ(ler(destino + L"\\" + a), ler(documentos + L"\\" + nome))
                << modo << ": " << estreito(a);
        }
        // Fewer than 24 copies show that the build was really interrupted. With all of them
        // present, the comparisons above would say nothing about stopping halfway.
        EXPECT_LT(copiados, 24u) << modo;
    }
}

// The title bar's buttons, through the bridge as the page calls them.
TEST(JanelaWindows, OsBotoesDaPaginaMaximizamRestauramMinimizamEFecham) {
    Caso caso;
    const std::string main = R"({"janela":"main"})";
    // Each `janela` step follows the answer to a call, so it records the window after that call
    // has taken effect. There is no `fechar` step at the end: the page's own call 5 has to end the
    // program.
    const auto e = caso.rodar(
        "janela\npostar\t" + chamada(1, "janela|alternar_maximizar", main) +
        "\nesperar\t\"id\":1,\njanela\npostar\t" + chamada(2, "janela|alternar_maximizar", main) +
        "\nesperar\t\"id\":2,\njanela\npostar\t" + chamada(3, "janela|minimizar", main) +
        "\nesperar\t\"id\":3,\njanela\npostar\t" +
        chamada(4, "janela|alternar_maximizar", R"({"janela":"outra"})") +
        "\nesperar\t\"id\":4,\npostar\t" + chamada(5, "janela|fechar", main) + "\n");
    ASSERT_EQ(e.saida, 0u) << e.erro;
    EXPECT_TRUE(e.todos("esgotado").empty());
    // One state for each of the four `janela` steps: at the start, after the first toggle, after
    // the second and after minimising.
    EXPECT_EQ(e.todos("estado"),
              (std::vector<std::string>{"normal", "maximizada", "normal", "minimizada"}));
    // Maximised, the page fills the work area exactly: no frame hangs off it at the top.
    const auto clientes = e.todos("cliente");
    const auto origens = e.todos("origem_do_cliente");
    const RECT t = retangulo(e.um("trabalho"));
    // Stops here if a record is missing, because the lines below index into the list.
    ASSERT_EQ(clientes.size(), 4u);
    EXPECT_EQ(par(clientes[1]), std::make_pair(t.right - t.left, t.bottom - t.top));
    EXPECT_EQ(par(origens[1]), std::make_pair(t.left, t.top));
    EXPECT_EQ(clientes[2], clientes[0]) << "restored to its size";
    for (int id = 1; id <= 3; ++id) {
        EXPECT_NE(e.resposta(id).find("\"ok\":true,\"valor\":null}"), std::string::npos) << id;
    }
    // A call that names a window the program does not have is refused with a message, and the
    // state of the real window is not asked for again.
    EXPECT_NE(e.resposta(4).find("\"ok\":false,\"valor\":\"janela desconhecida: outra\""),
              std::string::npos)
        << e.resposta(4);
    EXPECT_EQ(e.todos("fechado").size(), 1u) << "the page's close button closes the window";
}

// The folder picker is Wine's own here: it opens over the window, a second one is refused
// while it is open, and closing the window closes it and ends the program.
TEST(JanelaWindows, UmSeletorDePastasDeCadaVezEFecharOFecha) {
    Caso caso;
    const std::string opcoes = R"({"opcoes":{"pasta":true,"multiplos":false,"titulo":"Escolha"}})";
    // `esperar_dialogo` holds the second call back until the first picker is really open. The
    // first call is not waited for, since its picker is still open when the window closes.
    const auto e = caso.rodar(
        "postar\t" + chamada(1, "dialogo|abrir", opcoes) + "\n" + "esperar_dialogo\n" + "postar\t" +
        chamada(2, "dialogo|abrir", opcoes) + "\n" + "esperar\t\"id\":2,\n" + "fechar\n");
    ASSERT_EQ(e.saida, 0u) << e.erro;
    EXPECT_TRUE(e.todos("esgotado").empty());
    // The title given in the options reaches the picker, and the single entry shows that the
    // refused call opened none.
    EXPECT_EQ(e.todos("dialogo_aberto"), std::vector<std::string>{"Escolha"});
    EXPECT_NE(e.resposta(2).find("\"ok\":false,\"valor\":\"um diálogo já está aberto\""),
              std::string::npos)
        << e.resposta(2);
    EXPECT_EQ(e.todos("fechado").size(), 1u);
}

TEST(JanelaWindows, OutrasNavegacoesNovasJanelasEDialogosSaoRecusados) {
    Caso caso;
    // The third address begins with the program's own origin but continues into another host. A
    // check that only compared the beginning would let it through.
    const auto e = caso.rodar(
        "navegar\thttps://exemplo.invalid/\n"
        "navegar\thttps://ulvane.localhost/outra/tela\n"
        "navegar\thttps://ulvane.localhost.exemplo.invalid/\n"
        "navegar\tfile:///C:/Windows/win.ini\n"
        "nova_janela\thttps://exemplo.invalid/\n"
        "nova_janela\thttps://ulvane.localhost/index.html\n"
        "dialogo\t0\ndialogo\t1\ndialogo\t2\ndialogo\t3\n"
        "fechar\n");
    ASSERT_EQ(e.saida, 0u) << e.erro;
    const auto navegacoes = e.todos("navegacao");
    ASSERT_EQ(navegacoes.size(), 5u);  // the page's own first load, then the four
    // The second field is 0 for the addresses within the program's own origin and 1 for the ones
    // that must be refused, here and in the lines below.
    EXPECT_EQ(navegacoes[0], std::string(ORIGEM) + "/index.html\t0");
    EXPECT_EQ(navegacoes[1], "https://exemplo.invalid/\t1");
    EXPECT_EQ(navegacoes[2], "https://ulvane.localhost/outra/tela\t0");
    EXPECT_EQ(navegacoes[3], "https://ulvane.localhost.exemplo.invalid/\t1");
    EXPECT_EQ(navegacoes[4], "file:///C:/Windows/win.ini\t1");
    // New windows are refused for any address tried, even one of the program's own origin, which
    // as a navigation would be allowed.
    EXPECT_EQ(e.todos("nova_janela"),
              (std::vector<std::string>{"https://exemplo.invalid/\t1\t0",
                                        "https://ulvane.localhost/index.html\t1\t0"}));
    // alert, confirm and prompt dismissed at once; the page's leaving is never held up.
    EXPECT_EQ(e.todos("dialogo"), (std::vector<std::string>{"0\t0", "1\t0", "2\t0", "3\t1"}));
}

}  // namespace
