#include "janela_windows/janela.hpp"

#include <dwmapi.h>

#include "nucleo/icone.hpp"
#include "texto/utf.hpp"

namespace janela_windows {

namespace {

constexpr const wchar_t* CLASSE = L"UlvaneTrasmov.main";
constexpr DWORD ESTILO = WS_OVERLAPPEDWINDOW;
constexpr DWORD ESTILO_EX = WS_EX_APPWINDOW;

int escalar(int logico, UINT dpi) { return MulDiv(logico, static_cast<int>(dpi), 96); }

// The outer size of a window whose client area is `largura` x `altura`: the system's side and
// bottom borders stay (they are where the edges are dragged, and they carry the shadow); the
// title bar and the top border are taken into the client area.
SIZE tamanho_externo(int largura, int altura, UINT dpi) {
    RECT r{0, 0, largura, altura};
    AdjustWindowRectExForDpi(&r, ESTILO, FALSE, ESTILO_EX, dpi);
    return SIZE{r.right - r.left, r.bottom};
}

UINT dpi_de(HWND hwnd) {
    const UINT dpi = hwnd ? GetDpiForWindow(hwnd) : 0;
    return dpi ? dpi : 96;
}

HICON icone(int largura, int altura) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(nucleo::ICONE_DO_APLICATIVO), IMAGE_ICON,
                                         largura, altura, LR_DEFAULTCOLOR));
}

bool registrar_classe() {
    WNDCLASSEXW classe{};
    classe.cbSize = sizeof classe;
    classe.lpfnWndProc = DefWindowProcW;
    classe.hInstance = GetModuleHandleW(nullptr);
    classe.hIcon = icone(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    classe.hIconSm = icone(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
    classe.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    classe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    classe.lpszClassName = CLASSE;
    return RegisterClassExW(&classe) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

std::u16string para_utf16(std::string_view utf8) { return texto::wtf8_para_utf16(utf8); }

std::string para_utf8(std::u16string_view utf16) { return texto::utf16_para_wtf8(utf16); }

Janela::Janela(const contexto::Contexto& contexto, std::shared_ptr<janela::FilaParaAPagina> fila,
               webview2::CriarAmbiente criar_ambiente, std::function<void()> ao_fechar,
               OpcoesDaJanela opcoes)
    : contexto_(contexto),
      configuracao_(contexto.configuracao.janelas.front()),
      criar_ambiente_(criar_ambiente),
      ao_fechar_(std::move(ao_fechar)),
      opcoes_(std::move(opcoes)),
      ponte_(contexto, configuracao_.rotulo, *this, std::move(fila)) {}

Janela::~Janela() {
    if (controlador_) controlador_->Close();
    vista_ = nullptr;
    controlador_ = nullptr;
    ambiente_ = nullptr;
    if (hwnd_) {
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

std::expected<void, std::string> Janela::abrir() {
    if (!registrar_classe()) {
        return std::unexpected("the window class cannot be registered: " +
                               std::to_string(GetLastError()));
    }
    const std::u16string titulo = para_utf16(configuracao_.titulo);
    hwnd_ = CreateWindowExW(ESTILO_EX, CLASSE, largo(titulo), ESTILO, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) {
        return std::unexpected("the window cannot be created: " + std::to_string(GetLastError()));
    }
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Janela::procedimento));

    // The size is in logical pixels: scaled by the DPI of the monitor the window is on, and
    // centred in that monitor's work area.
    const UINT dpi = dpi_de(hwnd_);
    const SIZE externo = tamanho_externo(escalar(configuracao_.largura, dpi),
                                         escalar(configuracao_.altura, dpi), dpi);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    const int x = area.left + ((area.right - area.left) - externo.cx) / 2;
    const int y = area.top + ((area.bottom - area.top) - externo.cy) / 2;
    SetWindowPos(hwnd_, nullptr, x, y, externo.cx, externo.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The system shadow and border of a window whose title bar is its client area.
    const MARGINS margens{0, 0, 1, 0};
    DwmExtendFrameIntoClientArea(hwnd_, &margens);
    // No drop target is registered; a file dropped on the page would make the web view navigate
    // to it, which is refused as every navigation away from the program's origin is.
    ShowWindow(hwnd_, SW_SHOWNORMAL);
    UpdateWindow(hwnd_);

    if (const HRESULT hr = iniciar_vista(); FAILED(hr)) {
        return std::unexpected("the WebView2 environment cannot be created: " +
                               texto_do_hresult(hr));
    }
    return {};
}

void Janela::esconder() {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void Janela::minimizar() { ShowWindow(hwnd_, SW_MINIMIZE); }

void Janela::alternar_maximizar() { ShowWindow(hwnd_, IsZoomed(hwnd_) ? SW_RESTORE : SW_MAXIMIZE); }

// As the close button does. Posted: the page's call is answered before the window goes.
void Janela::fechar() { PostMessageW(hwnd_, WM_CLOSE, 0, 0); }

void Janela::arrastar() { PostMessageW(hwnd_, MSG_ARRASTAR, 0, 0); }

void Janela::entregar(std::vector<std::string> mensagens) {
    if (!vista_) return;
    for (const auto& m : mensagens) vista_->PostWebMessageAsString(largo(para_utf16(m)));
}

void Janela::falhar(std::string motivo, bool ao_iniciar) {
    if (!falha_) {
        falha_ = std::move(motivo);
        falhou_ao_iniciar_ = ao_iniciar;
    }
    pedir_fechamento();
}

void Janela::pedir_fechamento() {
    if (fechando_) return;
    fechando_ = true;
    // A folder picker open over the window is closed as if the user had closed it.
    if (dialogo_aberto_) dialogo_aberto_->Close(HRESULT_FROM_WIN32(ERROR_CANCELLED));
    ponte_.encerrar();
    ao_fechar_();
}

void Janela::ajustar_vista() {
    if (!controlador_) return;
    RECT cliente{};
    GetClientRect(hwnd_, &cliente);
    controlador_->put_Bounds(cliente);
}

LRESULT CALLBACK Janela::procedimento(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    auto* janela = reinterpret_cast<Janela*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!janela) return DefWindowProcW(hwnd, msg, w, l);
    return janela->tratar(msg, w, l);
}

LRESULT Janela::tratar(UINT msg, WPARAM w, LPARAM l) {
    switch (msg) {
        case WM_NCCALCSIZE: {
            if (!w) break;
            auto* p = reinterpret_cast<NCCALCSIZE_PARAMS*>(l);
            const LONG topo = p->rgrc[0].top;
            const LRESULT r = DefWindowProcW(hwnd_, msg, w, l);
            p->rgrc[0].top = topo;
            // Maximised, the frame hangs off the screen by its thickness: so would the page.
            if (IsZoomed(hwnd_)) {
                const UINT dpi = dpi_de(hwnd_);
                p->rgrc[0].top += GetSystemMetricsForDpi(SM_CYFRAME, dpi) +
                                  GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
            }
            return r;
        }
        case WM_GETMINMAXINFO: {
            const UINT dpi = dpi_de(hwnd_);
            const SIZE minimo = tamanho_externo(escalar(configuracao_.largura_minima, dpi),
                                                escalar(configuracao_.altura_minima, dpi), dpi);
            auto* info = reinterpret_cast<MINMAXINFO*>(l);
            info->ptMinTrackSize = POINT{minimo.cx, minimo.cy};
            return 0;
        }
        case WM_DPICHANGED: {
            const auto* sugerido = reinterpret_cast<const RECT*>(l);
            SetWindowPos(hwnd_, nullptr, sugerido->left, sugerido->top,
                         sugerido->right - sugerido->left, sugerido->bottom - sugerido->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SIZE:
            ajustar_vista();
            break;
        case WM_MOVE:
            if (controlador_) controlador_->NotifyParentWindowPositionChanged();
            break;
        case WM_CLOSE:
            pedir_fechamento();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // The process may end as soon as this returns: the jobs are stopped first.
            if (w) pedir_fechamento();
            return 0;
        case MSG_DRENAR:
            ponte_.drenar();
            return 0;
        case MSG_ARRASTAR: {
            // The press that asked for it may be over by now: a move loop without the button
            // held would carry the window with the pointer until the next click.
            const int botao = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
            if ((GetAsyncKeyState(botao) & 0x8000) == 0) return 0;
            ReleaseCapture();
            SendMessageW(hwnd_, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
            return 0;
        }
        case MSG_DIALOGO:
            mostrar_dialogo();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, msg, w, l);
}

}  // namespace janela_windows
