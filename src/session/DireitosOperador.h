#pragma once

#include <QString>
#include <QStringList>

namespace quiral {

namespace db {
class Connection;
}
class AmbienteSql;

// The application codes granted to the operator's group.
class DireitosOperador {
public:
    // Reloads the codes starting with the prefix; a group without such codes keeps the old
    // list. False only when the read failed.
    bool CarregaDireitos(AmbienteSql& ambiente, db::Connection& conexao, int operador, const QString& prefixo);
    bool TemDireito(const QString& codigo) const;
    const QStringList& codigos() const { return codigos_; }

private:
    QStringList codigos_;
};

// The statement that reads an operator's codes; the prefix is written as a quoted literal.
QString sqlDireitos(int operador, const QString& prefixo);

} // namespace quiral
