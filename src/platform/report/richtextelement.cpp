/*
 * Lays rich or plain text out with QTextDocument on the report's layout device and turns each
 * line's fragments into positioned text runs in millimetres. A list item also gets its marker as a
 * right-aligned run to its left. The text comes from the compute callback, else the bound field,
 * else the fixed HTML. Each line's bottom is offered as a break point, and the element reports the
 * bottom it stretched to.
 */
#include "platform/report/richtextelement.h"

#include "platform/report/layoutdevice.h"
#include "platform/report/renderstate.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

namespace Brelvan {

void RichTextElement::layout(ElementOutput &out, const RenderState &state,
                             LayoutContext &context) const
{
    QString source = m_html;
    if (m_compute)
        source = m_compute(state);
    else if (!m_field.isEmpty())
        source = state.value(m_field).toString();

    const QFont baseFont = m_fontSet ? m_font : context.defaultFont;
    QTextDocument doc;
    // Measuring on the layout device keeps line breaks and widths in step with the rest of the
    // report rather than with the screen.
    doc.documentLayout()->setPaintDevice(ReportLayout::device());
    doc.setDefaultFont(baseFont);
    // With no margin the first line starts exactly at the element's top-left corner.
    doc.setDocumentMargin(0);
    if (m_plain)
        doc.setPlainText(source);
    else
        doc.setHtml(source);
    doc.setTextWidth(ReportLayout::toPx(rect().width()));

    const QPointF origin = rect().topLeft();
    auto mm = [](double px) { return ReportLayout::toMm(px); };
    QAbstractTextDocumentLayout *docLayout = doc.documentLayout();

    // Starting at the element's own bottom means the reported bottom can only grow, never shrink.
    double bottom = rect().bottom();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QRectF blockRect = docLayout->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        // Where the block's own coordinates start, table cells and frames included.
        const QPointF offset = blockRect.topLeft() - layout->boundingRect().topLeft();
        const QString blockText = block.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double lineTop = offset.y() + line.y();
            const int lineStart = line.textStart();
            const int lineEnd = lineStart + line.textLength();

            // Only a list item's first line gets the marker, e.g. "1." for a numbered list, or a
            // bullet when the list gives no text. It is 10 mm wide and placed 12 mm left of the
            // text, so it ends 2 mm before the text.
            if (i == 0 && block.textList()) {
                const QTextList *list = block.textList();
                QString marker = list->itemText(block);
                if (marker.isEmpty())
                    marker = QStringLiteral("\u2022");
                DocItem run;
                run.kind = DocItem::Kind::Text;
                run.text = marker;
                run.font = baseFont;
                run.colour = m_colour;
                run.flags = int(Qt::AlignRight | Qt::AlignTop);
                run.rect = QRectF(origin.x() + mm(offset.x() + line.x()) - 12.0,
                                  origin.y() + mm(lineTop), 10.0, mm(line.height()));
                out.items.append(run);
            }

            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                const int fs = fragment.position() - block.position();
                // A fragment is cut to the part inside this line, so a fragment that wraps becomes
                // one run per line.
                const int start = qMax(fs, lineStart);
                const int end = qMin(fs + fragment.length(), lineEnd);
                if (start >= end)
                    continue;
                QString text = blockText.mid(start, end - start);
                // Line separators from <br> become spaces, embedded objects are dropped, and runs
                // of only whitespace are skipped.
                text.replace(QChar::LineSeparator, QLatin1Char(' '));
                text.remove(QChar::ObjectReplacementCharacter);
                if (text.trimmed().isEmpty())
                    continue;
                const QTextCharFormat format = fragment.charFormat();
                DocItem run;
                run.kind = DocItem::Kind::Text;
                run.text = text;
                // plain text has no fonts of its own: the fragment's format would give the
                // application's font rather than the element's
                run.font = m_plain ? baseFont : format.font().resolve(baseFont);
                // A fragment without its own foreground brush takes the element's colour.
                run.colour = format.foreground().style() == Qt::NoBrush
                                 ? m_colour
                                 : format.foreground().color();
                run.flags = int(Qt::AlignLeft | Qt::AlignTop);
                // Put each run on the line's common baseline whatever its own size.
                const double ascent = ReportLayout::metrics(run.font).ascent();
                const double x1 = offset.x() + line.cursorToX(start);
                const double x2 = offset.x() + line.cursorToX(end);
                // The run's top is the line top plus the line's ascent less the run's own ascent,
                // e.g. line ascent 20 px and run ascent 14 px put the run 6 px lower. The height
                // is always the whole line's.
                run.rect = QRectF(origin.x() + mm(x1),
                                  origin.y() + mm(lineTop + line.ascent() - ascent),
                                  mm(x2 - x1), mm(line.height()));
                out.items.append(run);
            }
            const double lineBottom = origin.y() + mm(lineTop + line.height());
            // Each line bottom is a place where the element may be split across pages.
            out.breaks.append(lineBottom);
            bottom = qMax(bottom, lineBottom);
        }
    }
    out.bottom = bottom;
    out.stretches = true;
}

} // namespace Brelvan
