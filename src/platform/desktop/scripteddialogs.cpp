/*
 * Stands in for the real dialogs in tests. Each call first appends an Entry to the log; a question
 * then takes the head of the answer queue through take(), which checks the answer's type against
 * what that question accepts. A missing or mistyped answer goes to fail(), which keeps the reason
 * and then either throws or calls the installed handler, and the question returns its cautious
 * value. shown(), shown(kind) and detailOf() read the log back.
 */
#include "platform/desktop/scripteddialogs.h"

#include <stdexcept>

namespace Brelvan {

namespace {

// Names a queued answer inside a failure reason by testing the alternatives in turn; anything that
// is not a bool, text, font or colour is Cancel.
template<typename V>
QString describeAnswer(const V &answer)
{
    if (const bool *yes = std::get_if<bool>(&answer))
        return *yes ? QStringLiteral("Yes") : QStringLiteral("No");
    if (const QString *text = std::get_if<QString>(&answer))
        return QStringLiteral("text \"%1\"").arg(*text);
    if (std::holds_alternative<FontChoice>(answer))
        return QStringLiteral("a font");
    if (std::holds_alternative<QColor>(answer))
        return QStringLiteral("a colour");
    return QStringLiteral("Cancel");
}

} // namespace

// Each answer goes to the back of the queue and take() reads the front, so questions consume
// answers in the order they were queued.
void ScriptedDialogs::answer(bool yes) { m_answers.append(Answer(yes)); }
void ScriptedDialogs::answer(const QString &text) { m_answers.append(Answer(text)); }
void ScriptedDialogs::answer(const FontChoice &font) { m_answers.append(Answer(font)); }
void ScriptedDialogs::answer(const QColor &colour) { m_answers.append(Answer(colour)); }
void ScriptedDialogs::answerCancel() { m_answers.append(Answer(Cancel{})); }

// File, font, colour and folder entries are left out; only messages, questions and input captions
// are listed.
QStringList ScriptedDialogs::shown() const
{
    QStringList texts;
    for (const Entry &e : m_entries) {
        if (e.what == Entry::What::Message || e.what == Entry::What::Question
            || e.what == Entry::What::Input)
            texts.append(e.text);
    }
    return texts;
}

// Questions are logged with Kind::Confirmation but as Question entries, so they never appear here,
// even when Confirmation is the kind asked for.
QStringList ScriptedDialogs::shown(Kind kind) const
{
    QStringList texts;
    for (const Entry &e : m_entries) {
        if (e.what == Entry::What::Message && e.kind == kind)
            texts.append(e.text);
    }
    return texts;
}

QString ScriptedDialogs::detailOf(const QString &text) const
{
    // Searched from the newest entry, so when the same text was shown twice the later message's
    // detail is returned; no match and a message without detail both give an empty string.
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (it->what == Entry::What::Message && it->text == text)
            return it->detail;
    }
    return {};
}

// The kind is left at its default; message and question callers set it on m_entries.last()
// straight after.
void ScriptedDialogs::record(Entry::What what, const QString &text, const QString &caption,
                             const QString &detail)
{
    Entry e;
    e.what = what;
    e.text = text;
    e.caption = caption;
    e.detail = detail;
    m_entries.append(e);
}

void ScriptedDialogs::fail(const QString &reason)
{
    // The reason is stored before throwing, so failures() still holds it if the exception is
    // caught elsewhere.
    m_failures.append(reason);
    if (!m_onUnanswered)
        throw std::runtime_error(reason.toStdString());
    m_onUnanswered(reason);
}

template<typename... Accepted>
ScriptedDialogs::Answer ScriptedDialogs::take(const QString &question, const char *wanted)
{
    if (m_answers.isEmpty()) {
        fail(QStringLiteral("Unanswered: \"%1\" (no answer queued)").arg(question));
        return Cancel{};
    }
    const Answer next = m_answers.first();
    // A fold over the accepted types: confirm accepts only bool, so a queued Cancel fails there. A
    // mismatched answer is not removed, so the next question meets it again.
    if (!(std::holds_alternative<Accepted>(next) || ...)) {
        fail(QStringLiteral("Unanswered: \"%1\" wants %2 but the next answer is %3")
                 .arg(question, QLatin1String(wanted), describeAnswer(next)));
        return Cancel{};
    }
    m_answers.removeFirst();
    return next;
}

void ScriptedDialogs::message(Kind kind, const QString &text, const QString &caption)
{
    record(Entry::What::Message, text, caption);
    m_entries.last().kind = kind;
    // The handler runs after the entry is logged, so it can already find that entry in entries().
    if (m_onMessage)
        m_onMessage(text);
}

void ScriptedDialogs::detailedMessage(Kind kind, const QString &text, const QString &detail)
{
    record(Entry::What::Message, text, {}, detail);
    m_entries.last().kind = kind;
    if (m_onMessage)
        m_onMessage(text);
}

bool ScriptedDialogs::confirm(const QString &text, const QString &caption)
{
    record(Entry::What::Question, text, caption);
    m_entries.last().kind = Kind::Confirmation;
    const Answer a = take<bool>(text, "Yes or No");
    // After a failure take() hands back Cancel, which gives No here.
    const bool *yes = std::get_if<bool>(&a);
    return yes && *yes;
}

std::optional<int> ScriptedDialogs::choose(const QString &text, const QStringList &choices,
                                           const QString &caption)
{
    record(Entry::What::Question, text, caption, choices.join(QLatin1Char('\n')));
    m_entries.last().kind = Kind::Confirmation;
    const Answer a = take<QString, Cancel>(text, "one of its choices or Cancel");
    const QString *chosen = std::get_if<QString>(&a);
    if (!chosen)
        return std::nullopt;
    // The answer is the text of a choice: with choices {"Print", "Email"} the answer "Email"
    // returns 1.
    const int index = int(choices.indexOf(*chosen));
    if (index < 0) {
        // Unlike a type mismatch, this answer has already been removed from the queue.
        fail(QStringLiteral("Unanswered: \"%1\" offers no choice \"%2\"").arg(text, *chosen));
        return std::nullopt;
    }
    return index;
}

std::optional<QString> ScriptedDialogs::input(const QString &caption, const QString &prompt,
                                              const QString &preset)
{
    // The preset is ignored; the caption is both the logged text and the question named in a
    // failure, and the prompt is kept as detail.
    Q_UNUSED(preset)
    record(Entry::What::Input, caption, caption, prompt);
    const Answer a = take<QString, Cancel>(caption, "input text or Cancel");
    if (const QString *text = std::get_if<QString>(&a))
        return *text;
    return std::nullopt;
}

QString ScriptedDialogs::openFile(const QString &caption, const QString &folder,
                                  const QString &filter, const QString &fileName)
{
    Q_UNUSED(folder)
    Q_UNUSED(fileName)
    record(Entry::What::OpenFile, caption, caption, filter);
    // The prefix keeps a file question apart from an input box with the same caption in a failure
    // reason.
    const Answer a = take<QString, Cancel>(QStringLiteral("open file: ") + caption,
                                           "a path or Cancel");
    const QString *path = std::get_if<QString>(&a);
    return path ? *path : QString();
}

QString ScriptedDialogs::saveFile(const QString &caption, const QString &folder,
                                  const QString &filter, const QString &fileName)
{
    Q_UNUSED(folder)
    Q_UNUSED(fileName)
    record(Entry::What::SaveFile, caption, caption, filter);
    const Answer a = take<QString, Cancel>(QStringLiteral("save file: ") + caption,
                                           "a path or Cancel");
    const QString *path = std::get_if<QString>(&a);
    return path ? *path : QString();
}

std::optional<FontChoice> ScriptedDialogs::font(const FontChoice &initial)
{
    // The initial family is logged as detail, so a test can check what the dialog was opened with.
    record(Entry::What::Font, QStringLiteral("font"), {}, initial.font.family());
    const Answer a = take<FontChoice, Cancel>(QStringLiteral("font"), "a font or Cancel");
    if (const FontChoice *f = std::get_if<FontChoice>(&a))
        return *f;
    return std::nullopt;
}

std::optional<QColor> ScriptedDialogs::colour(const QColor &initial)
{
    // name() logs the initial colour in "#rrggbb" form.
    record(Entry::What::Colour, QStringLiteral("colour"), {}, initial.name());
    const Answer a = take<QColor, Cancel>(QStringLiteral("colour"), "a colour or Cancel");
    if (const QColor *c = std::get_if<QColor>(&a))
        return *c;
    return std::nullopt;
}

QString ScriptedDialogs::folder(const QString &caption, const QString &start)
{
    record(Entry::What::Folder, caption, caption, start);
    // As with the file choosers, Cancel or a failure gives an empty path.
    const Answer a = take<QString, Cancel>(QStringLiteral("folder: ") + caption,
                                           "a folder or Cancel");
    const QString *path = std::get_if<QString>(&a);
    return path ? *path : QString();
}

} // namespace Brelvan
