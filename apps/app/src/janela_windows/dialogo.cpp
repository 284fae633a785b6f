// The page's file dialogs over the window: a folder (or files) to open, a name to save to. One
// at a time, shown from the message loop, never from inside a WebView2 event.
#include "janela_windows/janela.hpp"

namespace janela_windows {

namespace {

// Fails for an item with no place in the file system, such as a virtual folder; tomar_texto frees
// the string the shell allocated.
std::expected<std::string, std::string> caminho_de(IShellItem* item) {
    PWSTR caminho = nullptr;
    const HRESULT hr = item->GetDisplayName(SIGDN_FILESYSPATH, &caminho);
    if (FAILED(hr))
        return std::unexpected("o item escolhido não tem caminho: " + texto_do_hresult(hr));
    return para_utf8(tomar_texto(caminho));
}

// Valid only after Show has succeeded. The list comes back in the dialog's order, with one path
// when `multiplos` is false.
std::expected<std::vector<std::string>, std::string> escolhidos(IFileDialog* dialogo,
                                                                bool multiplos) {
    std::vector<std::string> caminhos;
    if (multiplos) {
        // GetResults belongs to IFileOpenDialog, not to the IFileDialog base, so the wider
        // interface has to be asked for first.
        Ref<IFileOpenDialog> abrir;
        Ref<IShellItemArray> itens;
        DWORD n = 0;
        if (FAILED(dialogo->QueryInterface(IID_IFileOpenDialog,
                                           reinterpret_cast<void**>(abrir.receber()))) ||
            FAILED(abrir->GetResults(itens.receber())) || FAILED(itens->GetCount(&n))) {
            return std::unexpected(std::string("a escolha não pode ser lida"));
        }
        for (DWORD i = 0; i < n; ++i) {
            Ref<IShellItem> item;
            if (FAILED(itens->GetItemAt(i, item.receber()))) continue;
            auto caminho = caminho_de(item.get());
            if (!caminho) return std::unexpected(caminho.error());
            caminhos.push_back(std::move(*caminho));
        }
        return caminhos;
    }
    Ref<IShellItem> item;
    if (FAILED(dialogo->GetResult(item.receber()))) {
        return std::unexpected(std::string("a escolha não pode ser lida"));
    }
    auto caminho = caminho_de(item.get());
    if (!caminho) return std::unexpected(caminho.error());
    caminhos.push_back(std::move(*caminho));
    return caminhos;
}

}  // namespace

void Janela::escolher(const janela::OpcoesDoDialogo& opcoes, Escolhido escolhido) {
    // The first test covers a request still waiting for its message, the second a dialog already
    // on screen. The refused caller is answered at once, before this returns.
    if (dialogo_pedido_ || dialogo_aberto_) {
        escolhido(std::unexpected(std::string("um diálogo já está aberto")));
        return;
    }
    dialogo_pedido_.emplace(PedidoDeDialogo{opcoes, std::move(escolhido)});
    PostMessageW(hwnd_, MSG_DIALOGO, 0, 0);
}

void Janela::mostrar_dialogo() {
    if (!dialogo_pedido_) return;
    PedidoDeDialogo pedido = std::move(*dialogo_pedido_);
    // A moved-from optional still holds a value: without the reset, each later escolher would be
    // refused as if a dialog were pending.
    dialogo_pedido_.reset();
    // An empty list is also what a cancelled dialog gives, so a closing window answers its caller
    // without opening anything.
    if (fechando_) return pedido.escolhido(std::vector<std::string>{});

    const auto& o = pedido.opcoes;
    Ref<IFileDialog> dialogo;
    HRESULT hr = CoCreateInstance(o.salvar ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr,
                                  CLSCTX_INPROC_SERVER, IID_IFileDialog,
                                  reinterpret_cast<void**>(dialogo.receber()));
    if (FAILED(hr)) {
        return pedido.escolhido(
            std::unexpected("o diálogo não pode ser aberto: " + texto_do_hresult(hr)));
    }
    FILEOPENDIALOGOPTIONS bandeiras = 0;
    dialogo->GetOptions(&bandeiras);
    // Added to the defaults read above. FORCEFILESYSTEM keeps the choice to items that have the
    // path caminho_de needs; NOCHANGEDIR keeps browsing from moving the process's current folder.
    bandeiras |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR;
    if (o.pasta) bandeiras |= FOS_PICKFOLDERS;
    if (o.multiplos) bandeiras |= FOS_ALLOWMULTISELECT;
    dialogo->SetOptions(bandeiras);
    if (!o.titulo.empty()) dialogo->SetTitle(largo(para_utf16(o.titulo)));

    // Show runs its own message loop until the dialog ends, so the window keeps handling messages
    // meanwhile. Through this member escolher refuses a second dialog and pedir_fechamento closes
    // this one, which then ends as cancelled. The local reference keeps the dialog alive for
    // reading the results afterwards.
    dialogo_aberto_ = dialogo;
    hr = dialogo->Show(hwnd_);
    dialogo_aberto_ = nullptr;
    if (hr == HRESULT_FROM_WIN32(ERROR_CANCELLED)) {
        return pedido.escolhido(std::vector<std::string>{});
    }
    if (FAILED(hr)) {
        return pedido.escolhido(
            std::unexpected("o diálogo não pode ser aberto: " + texto_do_hresult(hr)));
    }
    pedido.escolhido(escolhidos(dialogo.get(), o.multiplos));
}

}  // namespace janela_windows
