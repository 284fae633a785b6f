/*
 * Writes the engine's result structures as JSON objects for the page. Each of the four result
 * functions creates its own writer, opens the outer object, adds the members in a set order,
 * closes it and takes the text out. The helpers share that writer by reference and expect an
 * object to be open already, so the order of calls is the order of keys in the output. Nothing is
 * kept between results.
 */
#include "nucleo/resultados.hpp"

namespace nucleo {

namespace {

// The key must go out before its value, and pairing the two calls here keeps them from drifting
// apart. The overload is picked by the type of the value: text comes here, unsigned counts go to
// the next one.
void membro(json::Escritor& escritor, std::string_view chave, std::string_view texto) {
    escritor.chave(chave);
    escritor.texto(texto);
}

void membro(json::Escritor& escritor, std::string_view chave, std::uint64_t n) {
    escritor.chave(chave);
    escritor.sem_sinal(n);
}

// Writes a list of objects under one key. `escrever` receives just the element and fills an object
// that is already open, so callers capture the writer by reference and must not open or close the
// element's object themselves. An empty list still writes its key, with [] as the value.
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

// Has a name of its own because a signed number given to `membro` would convert to unsigned
// without an error: -1 would come out as 18446744073709551615.
void com_sinal(json::Escritor& escritor, std::string_view chave, std::int64_t n) {
    escritor.chave(chave);
    escritor.com_sinal(n);
}

// The action is a nested object, not a plain string, because one kind carries extra data:
// `outro_nome` adds the key "nome" beside "tipo", while the other kinds have "tipo" alone.
void acao_em_json(json::Escritor& escritor, const rezudiz::Acao& acao) {
    escritor.chave("acao");
    escritor.abrir_objeto();
    membro(escritor, "tipo", acao.nome_do_tipo());
    if (acao.tipo == rezudiz::Acao::Tipo::outro_nome) membro(escritor, "nome", acao.nome);
    escritor.fechar_objeto();
}

// The four counts sit in an object of their own, so their keys cannot clash with those of the
// result around them.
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

// Used by both the package and the receive results, so a failure has the same three keys in each.
// With no failures the page gets an empty list, not a missing key.
void falhas_em_json(json::Escritor& escritor, const std::vector<rezudiz::Falha>& falhas) {
    lista_em_json(escritor, "falhas", falhas, [&](const rezudiz::Falha& falha) {
        categoria_em_json(escritor, falha.categoria);
        membro(escritor, "relativo", falha.relativo);
        membro(escritor, "motivo", falha.motivo);
    });
}

// The key is a parameter because the measurement lists "programas" while the rehearsal and the
// receive list "programas_faltando". A program with name A, no version and publisher B becomes
// {"nome":"A","editor":"B"}, so a reader must expect either key to be absent.
void programas_em_json(json::Escritor& escritor, std::string_view chave,
                       const std::vector<rezudiz::Programa>& programas) {
    lista_em_json(escritor, chave, programas, [&](const rezudiz::Programa& programa) {
        membro(escritor, "nome", programa.nome);
        if (!programa.versao.empty()) membro(escritor, "versao", programa.versao);
        if (!programa.editor.empty()) membro(escritor, "editor", programa.editor);
    });
}

// Goes through `booleano`, since a bool given to `membro` would convert to a number and reach the
// page as 0 or 1.
void firefox_em_json(json::Escritor& escritor, bool firefox) {
    escritor.chave("firefox");
    escritor.booleano(firefox);
}

// The key "favoritos" has a different shape in each result: here objects with browser, file and
// count, in the measurement objects with browser, profile and count, in the receive plain strings.
// A reader must know which result it holds.
void itens_favoritos_em_json(json::Escritor& escritor,
                             const std::vector<rezudiz::ItemFavoritos>& favoritos) {
    lista_em_json(escritor, "favoritos", favoritos, [&](const rezudiz::ItemFavoritos& item) {
        membro(escritor, "navegador", item.navegador);
        membro(escritor, "arquivo", item.arquivo);
        membro(escritor, "quantidade", item.quantidade);
    });
}

// The elements are bare strings, which is why this does not use `lista_em_json`: that helper wraps
// each element in an object.
void caminhos_favoritos_em_json(json::Escritor& escritor,
                                const std::vector<std::string>& favoritos) {
    escritor.chave("favoritos");
    escritor.abrir_lista();
    for (const auto& caminho : favoritos) escritor.texto(caminho);
    escritor.fechar_lista();
}

std::string medicao_em_json(const rezudiz::Medicao& medicao) {
    json::Escritor escritor;
    escritor.abrir_objeto();
    membro(escritor, "computador", medicao.computador);
    lista_em_json(escritor, "categorias", medicao.categorias,
                  [&](const rezudiz::CategoriaMedida& linha) {
                      // The category's code goes first and its "nome" follows as a separate
                      // member, so both reach the page.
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
    // The text is taken only after the outer object is closed; taken earlier, it would lack its
    // last brace.
    return escritor.tirar();
}

std::string pacote_pronto_em_json(const rezudiz::PacotePronto& pacote) {
    json::Escritor escritor;
    escritor.abrir_objeto();
    membro(escritor, "pasta", pacote.pasta);
    membro(escritor, "arquivos", pacote.arquivos);
    membro(escritor, "bytes", pacote.bytes);
    // "favoritos" is a single value here, not a list as in the other three results.
    membro(escritor, "favoritos", pacote.favoritos);
    membro(escritor, "programas", pacote.programas);
    falhas_em_json(escritor, pacote.falhas);
    escritor.fechar_objeto();
    return escritor.tirar();
}

std::string ensaio_em_json(const rezudiz::Ensaio& ensaio) {
    json::Escritor escritor;
    escritor.abrir_objeto();
    membro(escritor, "computador", ensaio.computador);
    // The one member in these results written as signed, so a negative value keeps its minus sign.
    com_sinal(escritor, "criado_em", ensaio.criado_em);
    lista_em_json(escritor, "passos", ensaio.passos, [&](const rezudiz::Passo& passo) {
        categoria_em_json(escritor, passo.categoria);
        membro(escritor, "relativo", passo.relativo);
        membro(escritor, "tamanho", passo.tamanho);
        // Nests one level deeper: the action's object is opened and closed inside the step's
        // object, which `lista_em_json` closes afterwards.
        acao_em_json(escritor, passo.acao);
    });
    membro(escritor, "novos", ensaio.novos);
    membro(escritor, "iguais", ensaio.iguais);
    membro(escritor, "outro_nome", ensaio.outro_nome);
    membro(escritor, "bytes", ensaio.bytes);
    membro(escritor, "inseguros", ensaio.inseguros);
    itens_favoritos_em_json(escritor, ensaio.favoritos);
    firefox_em_json(escritor, ensaio.firefox);
    programas_em_json(escritor, "programas_faltando", ensaio.programas_faltando);
    membro(escritor, "programas_instalados", ensaio.programas_instalados);
    escritor.fechar_objeto();
    return escritor.tirar();
}

std::string recebimento_em_json(const rezudiz::Recebimento& recebimento) {
    json::Escritor escritor;
    escritor.abrir_objeto();
    membro(escritor, "copiados", recebimento.copiados);
    membro(escritor, "iguais", recebimento.iguais);
    lista_em_json(escritor, "renomeados", recebimento.renomeados,
                  [&](const rezudiz::Renomeado& renomeado) {
                      // Each entry pairs the file's relative path with the new name, so the page
                      // can show both.
                      membro(escritor, "relativo", renomeado.relativo);
                      membro(escritor, "novo_nome", renomeado.novo_nome);
                  });
    membro(escritor, "bytes", recebimento.bytes);
    falhas_em_json(escritor, recebimento.falhas);
    caminhos_favoritos_em_json(escritor, recebimento.favoritos);
    programas_em_json(escritor, "programas_faltando", recebimento.programas_faltando);
    membro(escritor, "relatorio", recebimento.relatorio);
    escritor.fechar_objeto();
    return escritor.tirar();
}

}  // namespace nucleo
