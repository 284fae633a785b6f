/*
 * Implements construction, copying, destruction, lookup and comparison of JSON values. Copying,
 * tearing down and comparing use worklists on the heap instead of recursion, so deep nesting does
 * not use up the call stack. The destructor and both assignments go through desmontar(), which
 * flattens the old tree before its storage is released.
 */
#include <utility>

#include "json/json.hpp"

namespace json {

namespace {

bool e_container(const Valor& v) { return v.e_lista() || v.e_objeto(); }

}  // namespace

// Non-negative numbers are stored unsigned, so a signed 5 compares equal to an unsigned 5; the
// signed form made here holds negatives only.
Valor::Valor(std::int64_t n) {
    if (n >= 0) {
        dado_ = static_cast<std::uint64_t>(n);
    } else {
        dado_ = n;
    }
}

Valor::Valor(Lista l) : dado_(std::move(l)) {}
Valor::Valor(Objeto o) : dado_(std::move(o)) {}

// noexcept lets std::vector move values rather than copy whole trees when it grows.
Valor::Valor(Valor&& outro) noexcept : dado_(std::move(outro.dado_)) {}

Valor::Valor(const Valor& outro) {
    struct Par {
        const Valor* de;
        Valor* para;
    };
    std::vector<Par> pendentes{{&outro, this}};
    while (!pendentes.empty()) {
        auto [de, para] = pendentes.back();
        pendentes.pop_back();
        if (de->e_lista()) {
            const auto& origem = de->lista();
            // Sized in full before pointers to its elements are taken; growing it later could
            // leave those in pendentes dangling.
            para->dado_ = Lista(origem.size());
            auto& destino = para->lista();
            for (std::size_t i = 0; i < origem.size(); ++i) {
                pendentes.push_back({&origem[i], &destino[i]});
            }
        } else if (de->e_objeto()) {
            const auto& origem = de->objeto();
            para->dado_ = Objeto(origem.size());
            auto& destino = para->objeto();
            for (std::size_t i = 0; i < origem.size(); ++i) {
                destino[i].chave = origem[i].chave;
                pendentes.push_back({&origem[i].valor, &destino[i].valor});
            }
        } else {
            para->dado_ = de->dado_;
        }
    }
}

// The copy is complete before the old value is torn down, so a copy that throws leaves this one as
// it was, and outro may even lie inside it.
Valor& Valor::operator=(const Valor& outro) {
    if (this != &outro) {
        Valor copia(outro);
        *this = std::move(copia);
    }
    return *this;
}

Valor& Valor::operator=(Valor&& outro) noexcept {
    if (this != &outro) {
        // Empties the old containers first, so the assignment finds none with children left to
        // destroy.
        desmontar();
        dado_ = std::move(outro.dado_);
    }
    return *this;
}

Valor::~Valor() { desmontar(); }

// Children are moved out into one flat worklist before anything is destroyed, so no destructor
// ever meets a non-empty container: depth costs heap, never stack.
void Valor::desmontar() noexcept {
    if (!e_container(*this)) {
        return;
    }
    std::vector<Valor> pendentes;
    auto esvaziar = [&pendentes](Valor& v) {
        if (v.e_lista()) {
            for (auto& filho : v.lista()) {
                // Scalars are not worth moving: clear() destroys them in place along with the
                // emptied containers.
                if (e_container(filho)) {
                    pendentes.push_back(std::move(filho));
                }
            }
            v.lista().clear();
        } else if (v.e_objeto()) {
            for (auto& membro : v.objeto()) {
                if (e_container(membro.valor)) {
                    pendentes.push_back(std::move(membro.valor));
                }
            }
            v.objeto().clear();
        }
    };
    esvaziar(*this);
    while (!pendentes.empty()) {
        // Moved out before the pop, because esvaziar appends to pendentes and could move its
        // storage from under a reference.
        Valor v = std::move(pendentes.back());
        pendentes.pop_back();
        esvaziar(v);
    }
}

// Searches from the end, so the last of several members with the same key wins. The pointer leads
// into this value's own members; null means no such key, or not an object.
const Valor* Valor::buscar(std::string_view chave) const {
    if (!e_objeto()) {
        return nullptr;
    }
    const auto& membros = objeto();
    for (auto it = membros.rbegin(); it != membros.rend(); ++it) {
        if (it->chave == chave) {
            return &it->valor;
        }
    }
    return nullptr;
}

// Member order counts, and so does the kind of number: 1 and 1.0 differ because tipo() is compared
// before the content.
bool operator==(const Valor& a, const Valor& b) {
    std::vector<std::pair<const Valor*, const Valor*>> pendentes{{&a, &b}};
    while (!pendentes.empty()) {
        auto [x, y] = pendentes.back();
        pendentes.pop_back();
        if (x->tipo() != y->tipo()) {
            return false;
        }
        if (x->e_lista()) {
            if (x->lista().size() != y->lista().size()) {
                return false;
            }
            for (std::size_t i = 0; i < x->lista().size(); ++i) {
                pendentes.push_back({&x->lista()[i], &y->lista()[i]});
            }
        } else if (x->e_objeto()) {
            if (x->objeto().size() != y->objeto().size()) {
                return false;
            }
            for (std::size_t i = 0; i < x->objeto().size(); ++i) {
                if (x->objeto()[i].chave != y->objeto()[i].chave) {
                    return false;
                }
                pendentes.push_back({&x->objeto()[i].valor, &y->objeto()[i].valor});
            }
        } else if (!(x->dado_ == y->dado_)) {
            return false;
        }
    }
    return true;
}

}  // namespace json
