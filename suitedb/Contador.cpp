#include "Contador.h"

#include "ArgumentosSessao.h"
#include "db/Transacao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb::sessao {

namespace {

// Where the codes of each counter end up, so that a counter created late starts after the rows
// already there (rows written before the counter existed, such as demo data).
struct Origem {
    const char* campo;
    const char* tabela;
    const char* coluna;
};
constexpr Origem origens[] = {
    {"cdtarefa", "Tarefa", "cdTarefa"},           {"cdhistcomerc", "HistComercial", "cdHistComerc"},
    {"cdhistcrim", "HistCriminal", "cdHistCrim"}, {"cdhistrestrveic", "HistRestrVeic", "cdHistRestrVeic"},
    {"cdemail", "EnvioEmail", "cdEmail"},
};

qint64 maiorCodigoExistente(db::tsql::Engine& engine, const QString& campo) {
    for (const Origem& origem : origens)
        if (campo == QLatin1String(origem.campo)) {
            const db::ResultSet maior =
                engine.run(QString("SELECT ISNULL(MAX(%1), 0) FROM %2").arg(origem.coluna, origem.tabela));
            return maior.value(0, 0).toLongLong();
        }
    return 0;
}

} // namespace

qint64 proximoCodigo(db::tsql::Engine& engine, const QString& campo, qint64 incremento) {
    const QString nome = campo.trimmed().toLower();
    db::Transacao transacao(engine);
    const db::ResultSet atual =
        engine.run("SELECT vlContador FROM Contador WHERE nmCampo = :campo", {{"campo", nome}});
    const bool existe = atual.rowCount() > 0;
    const qint64 novo =
        (existe ? atual.value(0, 0).toLongLong() : maiorCodigoExistente(engine, nome)) + incremento;
    engine.run(existe ? "UPDATE Contador SET vlContador = :valor WHERE nmCampo = :campo"
                      : "INSERT INTO Contador (nmCampo, vlContador) VALUES (:campo, :valor)",
               {{"campo", nome}, {"valor", novo}});
    transacao.confirma();
    return novo;
}

// BuscaID @Campo, @inc: the next code of the counter named by the field; the program always asks
// for one code at a time, and a code is never handed out twice, whichever connection asks.
void registraContador(db::tsql::Catalogue& catalogo) {
    catalogo.addProcedure("BuscaID", [](db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
        const Argumentos argumentos(chamada, {{"Campo"}, {"inc"}});
        const QString campo = argumentos.textoObrigatorio("Campo").trimmed();
        if (campo.isEmpty() || campo.size() > 50)
            argumentos.recusa("@Campo must name a counter (1 to 50 characters).");
        const qint64 incremento = argumentos.inteiroObrigatorio("inc");
        if (incremento < 1)
            argumentos.recusa("@inc must be 1 or more.");
        const qint64 codigo = proximoCodigo(engine, campo, incremento);
        // Batches that ask "EXEC @codigo = BuscaID ..." take the new code as the return status.
        chamada.returnValue = codigo;
        return db::ResultSet{{"NovoCod"}, {codigo}};
    });
}

} // namespace quiral::suitedb::sessao
