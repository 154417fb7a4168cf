#pragma once

#include <QDate>
#include <QStringList>

namespace quiral {

struct TDadosSolic;
class TDmPesquisasNew;

// What the result e-mail tells about the person or vehicle before the verdict.
struct AlvoResultado {
    // The type line ("MOTORISTA: ANA SOUZA") and the CPF or RENAVAM line.
    QStringList linhas;
    // The profession, the vehicle's type, "MOTORISTA" or "Veículo".
    QString tipo;
    // A driving profession: the licence notice applies.
    bool conduz = false;
    // The licence notice, its two lines; empty when the profession is not a driving one.
    QStringList avisoCnh;
    // Invalid when no expiry is known.
    QDate expiracao;
};

// Errors reach the caller, except the expiry's, which only leave it out.
AlvoResultado descrevePessoa(TDmPesquisasNew& dm, const TDadosSolic& solicitacao, int operador);
AlvoResultado descreveVeiculo(TDmPesquisasNew& dm, const TDadosSolic& solicitacao, int operador);

} // namespace quiral
