#pragma once

#include <QStringList>

namespace quiral {

struct RecursosAvisos;
struct TDadosSolic;

// The result e-mail: composed for the client and handed to the mail sender with its send dialog
// shown; an approval also records the consultation. Database errors reach the caller.
class EmailResultado {
public:
    explicit EmailResultado(RecursosAvisos& recursos) : r_(recursos) {}

    void envia(const TDadosSolic& solicitacao, bool pessoa, int resultado, const QString& senha);

private:
    QStringList corpo(const TDadosSolic& solicitacao, bool pessoa, bool aprovada, const QString& senha);
    // The request user's address; empty after telling the operator that there is none.
    QString enderecoUsuario(int cdOp);
    QString assunto(const TDadosSolic& solicitacao) const;

    RecursosAvisos& r_;
};

} // namespace quiral
