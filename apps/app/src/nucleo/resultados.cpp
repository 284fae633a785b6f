#include "nucleo/resultados.hpp"

namespace nucleo {

namespace {

void membro(json::Escritor& escritor, std::string_view chave, std::string_view texto) {
    escritor.chave(chave);
    escritor.texto(texto);
}

void membro(json::Escritor& escritor, std::string_view chave, std::uint64_t n) {
    escritor.chave(chave);
    escritor.sem_sinal(n);
}

template <typename Lista, typename Escrever>
void lista_em_json(json::Escritor& escritor, std::string_view chave, const Lista& lista,
                   Escrever escrever) {
    escritor.chave(chave);
    escritor.abrir_lista();
    for (const auto& elemento : lista) {
        escritor.abrir_objeto();
        escrever(elemento);
        escritor.fechar_objeto();
    }
    escritor.fechar_lista();
}

void ignorados_em_json(json::Escritor& escritor, const rezudiz::Ignorados& ignorados) {
    escritor.chave("ignorados");
    escritor.abrir_objeto();
    membro(escritor, "so_na_nuvem", ignorados.so_na_nuvem);
    membro(escritor, "atalhos_de_pasta", ignorados.atalhos_de_pasta);
    membro(escritor, "sistema", ignorados.sistema);
    membro(escritor, "sem_acesso", ignorados.sem_acesso);
    escritor.fechar_objeto();
}

}  // namespace

void categoria_em_json(json::Escritor& escritor, rezudiz::Categoria categoria) {
    membro(escritor, "categoria", rezudiz::nome_da_categoria(categoria));
}

void falhas_em_json(json::Escritor& escritor, const std::vector<rezudiz::Falha>& falhas) {
    lista_em_json(escritor, "falhas", falhas, [&](const rezudiz::Falha& falha) {
        categoria_em_json(escritor, falha.categoria);
        membro(escritor, "relativo", falha.relativo);
        membro(escritor, "motivo", falha.motivo);
    });
}

void programas_em_json(json::Escritor& escritor, std::string_view chave,
                       const std::vector<rezudiz::Programa>& programas) {
    lista_em_json(escritor, chave, programas, [&](const rezudiz::Programa& programa) {
        membro(escritor, "nome", programa.nome);
        if (!programa.versao.empty()) membro(escritor, "versao", programa.versao);
        if (!programa.editor.empty()) membro(escritor, "editor", programa.editor);
    });
}

void firefox_em_json(json::Escritor& escritor, bool firefox) {
    escritor.chave("firefox");
    escritor.booleano(firefox);
}

std::string medicao_em_json(const rezudiz::Medicao& medicao) {
    json::Escritor escritor;
    escritor.abrir_objeto();
    membro(escritor, "computador", medicao.computador);
    lista_em_json(escritor, "categorias", medicao.categorias,
                  [&](const rezudiz::CategoriaMedida& linha) {
                      categoria_em_json(escritor, linha.categoria);
                      membro(escritor, "nome", linha.nome);
                      membro(escritor, "pasta", linha.pasta);
                      membro(escritor, "arquivos", linha.arquivos);
                      membro(escritor, "bytes", linha.bytes);
                  });
    ignorados_em_json(escritor, medicao.ignorados);
    // The bookmarks file's path stays on this side.
    lista_em_json(escritor, "favoritos", medicao.favoritos,
                  [&](const rezudiz::FonteFavoritos& fonte) {
                      membro(escritor, "navegador", fonte.navegador);
                      membro(escritor, "perfil", fonte.perfil);
                      membro(escritor, "quantidade", fonte.quantidade);
                  });
    firefox_em_json(escritor, medicao.firefox);
    programas_em_json(escritor, "programas", medicao.programas);
    escritor.fechar_objeto();
    return escritor.tirar();
}

std::string pacote_pronto_em_json(const rezudiz::PacotePronto& pacote) {
    json::Escritor escritor;
    escritor.abrir_objeto();
    membro(escritor, "pasta", pacote.pasta);
    membro(escritor, "arquivos", pacote.arquivos);
    membro(escritor, "bytes", pacote.bytes);
    membro(escritor, "favoritos", pacote.favoritos);
    membro(escritor, "programas", pacote.programas);
    falhas_em_json(escritor, pacote.falhas);
    escritor.fechar_objeto();
    return escritor.tirar();
}

}  // namespace nucleo
