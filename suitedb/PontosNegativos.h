#pragma once

#include <QtGlobal>
#include <optional>

namespace quiral::db::tsql {
class Engine;
}

namespace quiral::suitedb {

// The negative points of a research item, summed from the findings stored for it. No value for
// the kinds whose points are not derived from findings (personal references carry none; the
// federal-tax window writes the points of its classification itself).
std::optional<qint64> pontosDasOcorrencias(db::tsql::Engine& engine, qint64 cdPesq, int tpPesq);

// Stores the points summed from the findings in the item, for the kinds that derive them.
void atualizaPontos(db::tsql::Engine& engine, qint64 cdPesq, int tpPesq);

} // namespace quiral::suitedb
