#pragma once

#include <QString>

namespace quiral {

namespace db {
class Connection;
}

// Whom an item kind is about: always the request's person, the person or else the vehicle's
// owner, or the vehicle.
enum class Sujeito { Pessoa, PessoaOuDono, Veiculo };

// What the registration module opens for an item of the kind.
enum class RegraCadastro { Pessoa, PessoaOuDono, DonoOuPessoa, Veiculo, VeiculoQuandoHaDono };

// Who an item is about, read from the item's request; a code the request lacks is 0.
struct SujeitoPesquisa {
    int cdPfj = 0;
    int cdPropVeic = 0;
    int cdVeic = 0;

    // The request's person, or the vehicle's owner when there is no person.
    int pessoaOuDono() const { return cdPfj ? cdPfj : cdPropVeic; }
    // The code of whom the kind's entries are about.
    int codigo(Sujeito sujeito) const;
    // The command for the registration module: "pf(" + person + ")" or "veic(" + vehicle + ")".
    QString macroCadastro(RegraCadastro regra) const;
};

// The request behind the item; an item that does not exist reads as nobody.
SujeitoPesquisa leSujeito(db::Connection& conexao, int cdPesq);

} // namespace quiral
