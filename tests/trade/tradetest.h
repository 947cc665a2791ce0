#pragma once

// Driving the Paint, Quotes and Jobs pages as a user does, for their window tests.

#include "../recordpagetest.h"
#include "data/datasession.h"
#include "shell/tmainform.h"
#include "testing/fixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

namespace Brelvan::Testing {

inline QAbstractButton *button(const Fixture &f, const QString &name)
{
    auto *b = f.mainForm()->findChild<QAbstractButton *>(name);
    if (!b)
        qFatal("no button %s", qPrintable(name));
    return b;
}

inline void click(const Fixture &f, const QString &name)
{
    QAbstractButton *b = button(f, name);
    QVERIFY2(b->isEnabled(), qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

inline QLineEdit *edit(const Fixture &f, const QString &name)
{
    auto *e = f.mainForm()->findChild<QLineEdit *>(name);
    if (!e)
        qFatal("no edit %s", qPrintable(name));
    return e;
}

inline QComboBox *combo(const Fixture &f, const QString &name)
{
    auto *c = f.mainForm()->findChild<QComboBox *>(name);
    if (!c)
        qFatal("no combo %s", qPrintable(name));
    return c;
}

// The text of a box: an edit's, a memo's or an editable combo's.
inline QString box(const Fixture &f, const QString &name)
{
    if (auto *c = f.mainForm()->findChild<QComboBox *>(name))
        return c->currentText();
    if (auto *m = f.mainForm()->findChild<QPlainTextEdit *>(name))
        return m->toPlainText();
    return edit(f, name)->text();
}

// Replaces the text of an edit as the keyboard does: all selected, deleted, typed.
inline void typeText(QLineEdit *e, const QString &text)
{
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(e, text);
}

// Types into the box of that name: an edit, a memo, or an editable combo's own edit.
inline void type(const Fixture &f, const QString &name, const QString &text)
{
    if (auto *m = f.mainForm()->findChild<QPlainTextEdit *>(name)) {
        m->setFocus();
        QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(m, Qt::Key_Delete);
        QTest::keyClicks(m, text);
        return;
    }
    if (auto *c = f.mainForm()->findChild<QComboBox *>(name)) {
        typeText(c->lineEdit(), text);
        return;
    }
    typeText(edit(f, name), text);
}

inline Page currentPage(const Fixture &f)
{
    return Page(f.form()->pages()->currentIndex());
}

// Changes a record of a page's dataset as the user's typing would leave it.
inline void setRecord(Table::Dataset &ds, const QString &keyField, const QVariant &key,
                      const QVariantMap &values)
{
    QVERIFY(ds.locate(keyField, key));
    ds.edit();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        ds.setValue(it.key(), it.value());
    ds.post();
}

// The paints of codes, one a slot, picked by hand on the Paint page, each priced 50.00 with
// 5.00 GST in a 4 litre can.
inline void pickPaints(Fixture &f, const QStringList &codes)
{
    PageUnderTest paint(f, QStringLiteral("Paint"));
    for (const QString &code : codes)
        setRecord(paint.ds(), QStringLiteral("Code"), code,
                  {{"Cost", 50.0}, {"GST", 5.0}, {"Size", QStringLiteral("4")}});
    auto *toggle = f.mainForm()->findChild<QCheckBox *>(QStringLiteral("Ptoggle"));
    if (toggle->isChecked())
        QTest::mouseClick(toggle, Qt::LeftButton);
    const char *const buttons[] = {"FirstBtn", "SecondBtn", "ThirdBtn", "FourthBtn"};
    for (int n = 0; n < codes.size(); ++n) {
        QVERIFY(paint.ds().locate(QStringLiteral("Code"), codes.at(n)));
        click(f, QLatin1String(buttons[n]));
    }
}

// The quote example's inputs on the Quotes page: litres of each picked paint, 10 hours at
// 40 with labour GST 10, overhead 10, profit 20.
inline void typeExampleInputs(Fixture &f, int paints)
{
    f.form()->goToPage(Page::Quotes);
    QTest::qWait(10);
    const char *const litres[] = {"FirstC", "SecondC", "ThirdC", "FourthC"};
    for (int n = 0; n < paints; ++n)
        type(f, QLatin1String(litres[n]), QStringLiteral("20"));
    type(f, QStringLiteral("LabourHours"), QStringLiteral("10"));
    type(f, QStringLiteral("LabourRate"), QStringLiteral("40"));
    type(f, QStringLiteral("LabourMargin"), QStringLiteral("10"));
    type(f, QStringLiteral("OHMargin"), QStringLiteral("10"));
    type(f, QStringLiteral("PMargin"), QStringLiteral("20"));
}

} // namespace Brelvan::Testing
