#pragma once

#include <QStringList>
#include <optional>

namespace quiral {

class TDmPesquisasNew;

// The six category counters of the status bar, over every open request whatever the filter.
namespace contadores {

// "Expirados: 0" … "Normal-Val: 0", in panel order.
QStringList zerados();
// The counted texts; nothing when the count failed (the routine has already said why).
std::optional<QStringList> conta(TDmPesquisasNew& dm);

} // namespace contadores

} // namespace quiral
