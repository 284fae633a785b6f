// The receive plan: what receiving a package would do, computed without writing anything.
#include "rezudiz/receber.hpp"

#include "copia_interno.hpp"
#include "plataforma/plataforma.hpp"
#include "receber_interno.hpp"
#include "rezudiz/manifesto.hpp"
#include "rezudiz/programas.hpp"

namespace rezudiz::receber {

namespace pl = plataforma;

// Walks the manifest's items in order and puts each accepted destination through the same decision
// the receive uses. A refused path is only counted, while a failed read or a cancel discards the
// whole plan, so a caller never gets partial totals.
std::expected<Ensaio, Erro> ensaiar(const pl::Caminho& pacote, const PastasDoPerfil& pastas,
                                    const std::atomic<bool>& parar) {
    auto manifesto = manifesto::ler_pacote(pacote);
    if (!manifesto) return std::unexpected(std::move(manifesto.error()));
    Ensaio ensaio;
    pl::BufferDeCopia buffer(pacote::PEDACO);
    const auto& itens = manifesto->itens;
    copia::LeituraAdiantada adiantada;
    for (std::size_t i = 0; i < itens.size(); ++i) {
        const auto& item = itens[i];
        if (parar.load()) return std::unexpected(Erro::Cancelado{});
        // A file already here is read whole when its size matches: the next ones are asked of
        // the device meanwhile.
        adiantada.antes_de(i, itens.size(), [&](std::size_t k) {
            // Read-ahead is skipped for an empty file, which has no bytes to fetch, and for one
            // above the limit.
            if (itens[k].tamanho == 0 || itens[k].tamanho > copia::LeituraAdiantada::ATE) return;
            if (auto destino = interno::destino_aceito(pastas, itens[k]))
                pl::ler_adiantado(*destino);
        });
        auto destino = interno::destino_aceito(pastas, item);
        if (!destino) {
            ++ensaio.inseguros;
            continue;
        }
        auto acao = interno::decidir(*destino, item.tamanho, item.blake3, buffer.bytes(), parar);
        if (!acao) return std::unexpected(std::move(acao.error()));
        switch (acao->tipo) {
            case Acao::Tipo::copiar:
                ++ensaio.novos;
                // Only files that would be written add to the bytes: a new one of 10, an identical
                // one of 5 and a renamed one of 7 give 17.
                ensaio.bytes = interno::somar(ensaio.bytes, item.tamanho);
                break;
            case Acao::Tipo::ja_existe:
                ++ensaio.iguais;
                break;
            case Acao::Tipo::outro_nome:
                ++ensaio.outro_nome;
                ensaio.bytes = interno::somar(ensaio.bytes, item.tamanho);
                break;
        }
        // The action is moved only after the switch has read its type. Refused items never get
        // here, so the steps number novos + iguais + outro_nome.
        ensaio.passos.push_back({item.categoria, item.relativo, item.tamanho, std::move(*acao)});
    }
    ensaio.programas_faltando =
        programas::programas_a_reinstalar(manifesto->programas, programas::listar_programas());
    // Unsigned subtraction, which relies on the missing programs being drawn from the manifest's
    // own list: 12 listed with 3 missing gives 9.
    ensaio.programas_instalados = manifesto->programas.size() - ensaio.programas_faltando.size();
    ensaio.computador = std::move(manifesto->computador);
    ensaio.criado_em = manifesto->criado_em;
    ensaio.favoritos = std::move(manifesto->favoritos);
    ensaio.firefox = manifesto->firefox;
    return ensaio;
}

}  // namespace rezudiz::receber
