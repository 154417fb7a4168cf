#pragma once

#include <QString>

namespace quiral {

// What differs between the two DETRAN items: the vehicle's restrictions in the registry (3) and
// its owner's (4).
struct ModoDetran {
    int tpPesq;
    QString cabecalho;
    QString tabela;
    QString chave;
    // Caption of the kind column of the entries, and its width in characters.
    QString tituloTipo;
    int larguraTipo;
    int larguraUsuario;
    int larguraTipoHistorico;
    QString sqlEntradas;
    QString sqlHistorico;
    // Keys from the counters (vehicle) or from the database's identity (owner).
    bool chaveDoContador;
};

// The mode of the item kind: 3 is the vehicle's, anything else the owner's.
const ModoDetran& modoDetran(int tpPesq);

namespace sqldetran {
QString tipos(int tpPesq);
} // namespace sqldetran

} // namespace quiral
