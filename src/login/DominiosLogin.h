#pragma once

#include "EscolhaDominio.h"

#include <QString>
#include <QStringList>

namespace quiral {

class AmbienteSql;
class Tdm;
namespace db {
class Query;
}

// The working domains the login offers, read on the domain-list connection.
class DominiosLogin {
public:
    DominiosLogin(AmbienteSql& ambiente, Tdm& dm, db::Query& ADOqryDominios);

    // Connects the domain-list connection and reads the domains. An error is shown in a plain
    // box and leaves the list empty. False when there is no list.
    bool carrega();

    QStringList nomes() const;
    qsizetype tamanho() const;
    RegistroDominio registro(qsizetype linha) const;
    QString cdDominio(qsizetype linha) const;
    QString flBaseCliente(qsizetype linha) const;

private:
    QString texto(qsizetype linha, const char* coluna) const;
    bool le();

    AmbienteSql& ambiente_;
    Tdm& dm_;
    db::Query& query_;
};

} // namespace quiral
