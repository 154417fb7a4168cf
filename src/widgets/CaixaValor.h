#pragma once

#include "db/Decimal.h"

#include <QLineEdit>
#include <optional>

namespace quiral {

// An amount of money typed and shown as the operator writes it ("1.234,56"): thousands grouped
// by points, two decimals after the comma. The value is exact; it never passes through a double.
class CaixaValor : public QLineEdit {
    Q_OBJECT
public:
    explicit CaixaValor(QWidget* parent = nullptr);

    // Empty text is no value; text that is not an amount is refused as well.
    static std::optional<db::Decimal> le(const QString& texto);
    static QString escreve(const db::Decimal& valor);

    std::optional<db::Decimal> valor() const { return le(text()); }
    void defineValor(const std::optional<db::Decimal>& valor);

signals:
    // The operator changed the amount; valor() tells it (empty or not an amount: no value).
    void valorEditado();

protected:
    void focusOutEvent(QFocusEvent* evento) override;
};

} // namespace quiral
