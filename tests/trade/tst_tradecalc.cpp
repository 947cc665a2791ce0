/*
 * Checks the trade figures with Qt Test, mostly as data-driven rows. The rows cover the paint GST
 * tools, the quote add-on built from paint slots and quote inputs, the quote record and its notes,
 * the job summary texts and colours, and the GST inside a labour total. exampleSlots and
 * exampleInputs give one baseline quote, and each addOn row changes a single box of it, so every
 * expected figure differs from the example's by that change alone. quoteAddOn's figures feed
 * quoteRecord, and valueOf reads the record's named fields back. Job rows are added to a
 * JobSummary one at a time, then jobSummaryTexts turns the totals into texts.
 */
#include "data/formats.h"
#include "trade/jobsummary.h"
#include "trade/paintcalc.h"
#include "trade/quotecalc.h"
#include "trade/tradetext.h"

#include <QTest>

using namespace Brelvan;

namespace {

// Slot 1 of the quote example: a 4 litre can at 50.00 and 5.00 GST.
PaintSlots exampleSlots()
{
    // Only slot 0 is filled; the other three slots stay default, and quoteRecordOfExample counts
    // them as missing paint. With 20 litres this slot makes 5 cans: 250.00 cost, 25.00 GST and a
    // paint total of 275.00.
    PaintSlots s;
    s[0].code = QStringLiteral("D01");
    s[0].maker = QStringLiteral("Dulux");
    s[0].size = QStringLiteral("4");
    s[0].cost = QStringLiteral("50.00");
    s[0].gst = QStringLiteral("5.00");
    return s;
}

// 20 litres, 10 hours at 40 with labour GST 10, overhead 10, profit 20.
QuoteInputs exampleInputs()
{
    // Traced through the addOn example row: labour 10 × 40 = 400, plus 10% is 440. The input cost
    // is 275 + 440 = 715, 10% overhead gives 786.50 (shown $787), and 20% profit gives 943.80,
    // stored as a quote of 944.
    QuoteInputs in;
    in.litres[0] = QStringLiteral("20");
    in.hours = QStringLiteral("10");
    in.rate = QStringLiteral("40");
    in.labourMargin = QStringLiteral("10");
    in.ohMargin = QStringLiteral("10");
    in.profitMargin = QStringLiteral("20");
    return in;
}

QVariant valueOf(const QuoteRecord &r, const QString &field)
{
    for (const auto &v : r.values) {
        if (v.first == field)
            return v.second;
    }
    return QStringLiteral("<none>");
}

// The quote example's job: 10 hours quoted at 40 with labour GST 10, 12 worked, 944
// received, adjusted by -20.
JobFigures exampleJob()
{
    // Its figures are those the example quote produces (labour total 440, input 715, sub total
    // 786.50, paint 275, GST 65), so the summary rows can be read against the quote traced above.
    JobFigures j;
    j.labHrs = 10;
    j.labTot = 440;
    j.inputCost = 715;
    j.subTotal = 786.50;
    j.quotedProfit = 157;
    j.jobHrs = 12;
    j.labRate = 40;
    j.labMargin = QStringLiteral("10");
    j.recd = 944;
    j.adjust = -20;
    j.paintCost = 275;
    j.gstPaid = 65;
    return j;
}

} // namespace

// The price list's GST tools, the quote's price and the jobs' summary, as figures.
class TestTradeCalc : public QObject
{
    Q_OBJECT

private slots:
    void paintGst_data();
    void paintGst();
    void addOn_data();
    void addOn();
    void addOnRefusesWhatIsNoNumber_data();
    void addOnRefusesWhatIsNoNumber();
    void quoteRecordOfExample();
    void quoteToTheCent_data();
    void quoteToTheCent();
    void jobSummary_data();
    void jobSummary();
    void jobSummaryRefusesBadMargin();
    void invoiceLabourGst();
};

void TestTradeCalc::paintGst_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<double>("cost");
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("newCost");
    QTest::addColumn<double>("gst");
    QTest::addColumn<double>("totCost"); // the calculator's; -1 for the others
    // Only the columns a tool returns are compared: add checks the GST alone, and the calculator
    // checks GST and total but not newCost. 55 at 10% splits into 55 / 1.1 = 50 and 5.
    QTest::newRow("split 55") << "split" << 55.0 << 10.0 << 50.0 << 5.0 << -1.0;
    // the GST is what the rounded cost leaves
    QTest::newRow("split 33.33") << "split" << 33.33 << 10.0 << 30.30 << 3.03 << -1.0;
    // A credit splits like a cost, with both parts negative.
    QTest::newRow("split negative") << "split" << -55.0 << 10.0 << -50.0 << -5.0 << -1.0;
    // 112.5 / 1.125 = 100 leaves 12.5 of GST, so the split tool takes a rate that is not whole.
    QTest::newRow("split decimal rate") << "split" << 112.5 << 12.5 << 100.0 << 12.5 << -1.0;
    QTest::newRow("add 50") << "add" << 50.0 << 10.0 << 50.0 << 5.0 << -1.0;
    // a cost read at single precision is a little under 1.05: its GST came out 0.52
    QTest::newRow("add half a cent up") << "add" << 1.05 << 50.0 << 1.05 << 0.53 << -1.0;
    // 1.155 / 1.1 gives a cost of 1.05, and the 0.105 left is expected as 0.11, rounded up from
    // the half cent.
    QTest::newRow("split half a cent up") << "split" << 1.155 << 10.0 << 1.05 << 0.11 << -1.0;
    QTest::newRow("calculator 50") << "calc" << 50.0 << 10.0 << 50.0 << 5.0 << 55.0;
    // 33.33 at 10% is 3.333, so the GST is 3.33 and the total 36.66.
    QTest::newRow("calculator cents") << "calc" << 33.33 << 10.0 << 33.33 << 3.33 << 36.66;
}

void TestTradeCalc::paintGst()
{
    QFETCH(QString, tool);
    QFETCH(double, cost);
    QFETCH(double, rate);
    QFETCH(double, newCost);
    QFETCH(double, gst);
    QFETCH(double, totCost);
    if (tool == QLatin1String("split")) {
        const PaintPrice p = splitPaintGst(cost, rate);
        QCOMPARE(p.cost, newCost);
        QCOMPARE(p.gst, gst);
    } else if (tool == QLatin1String("add")) {
        QCOMPARE(addPaintGst(cost, rate), gst);
    } else {
        // paintTotals takes a whole-number rate, so the rate column is truncated here; every calc
        // row uses 10.
        const PaintTotals t = paintTotals(cost, int(rate));
        QCOMPARE(t.gst, gst);
        QCOMPARE(t.totCost, totCost);
    }
}

void TestTradeCalc::addOn_data()
{
    QTest::addColumn<QString>("change"); // what differs from the example
    QTest::addColumn<QString>("ptot");
    QTest::addColumn<QString>("ltot");
    QTest::addColumn<QString>("jobCost");
    QTest::addColumn<QString>("subTot");
    QTest::addColumn<QString>("quotation");
    QTest::addColumn<QString>("profit"); // "-": the profit box is left as it is
    QTest::addColumn<double>("subTotal");
    QTest::addColumn<double>("quote");
    QTest::newRow("example") << "" << "$275.00" << "$440" << "$715" << "$787" << "$944" << "157"
                             << 786.5 << 944.0;
    // Without overhead the sub total equals the input cost, 715, and 715 × 1.2 = 858.
    QTest::newRow("no overhead") << "oh" << "$275.00" << "$440" << "$715" << "$715" << "$858"
                                 << "143" << 715.0 << 858.0;
    // Without a profit margin the quotation is the sub total 786.50 rounded to 787, and quoteAddOn
    // returns no profit text.
    QTest::newRow("no profit") << "profit" << "$275.00" << "$440" << "$715" << "$787" << "$787"
                               << "-" << 786.5 << 787.0;
    // A sundry of 0 changes no figure of the example.
    QTest::newRow("sundry 0 is none") << "sundry 0" << "$275.00" << "$440" << "$715" << "$787"
                                      << "$944" << "157" << 786.5 << 944.0;
    // 110 in the second sundry gives input 825, sub total 907.50 and quote 907.50 × 1.2 = 1089,
    // shown with a thousands comma.
    QTest::newRow("sundry 110") << "sundry 110" << "$275.00" << "$440" << "$825" << "$908"
                                << "$1,089" << "182" << 907.5 << 1089.0;
    // Without a labour margin the labour box reads a bare 0 and the input cost is paint alone: 275
    // × 1.1 = 302.50, quoted at 363.
    QTest::newRow("no labour margin") << "margin" << "$275.00" << "0" << "$275" << "$303"
                                      << "$363" << "61" << 302.5 << 363.0;
    // Empty litres and an empty slot both drop the paint to $0.00, leaving labour at 440: a sub
    // total of 484, and 580.80 quoted as 581.
    QTest::newRow("no litres") << "litres" << "$0.00" << "$440" << "$440" << "$484" << "$581"
                               << "97" << 484.0 << 581.0;
    QTest::newRow("unused slot") << "slot" << "$0.00" << "$440" << "$440" << "$484" << "$581"
                                 << "97" << 484.0 << 581.0;
}

void TestTradeCalc::addOn()
{
    QFETCH(QString, change);
    QFETCH(QString, ptot);
    QFETCH(QString, ltot);
    QFETCH(QString, jobCost);
    QFETCH(QString, subTot);
    QFETCH(QString, quotation);
    QFETCH(QString, profit);
    QFETCH(double, subTotal);
    QFETCH(double, quote);
    PaintSlots paints = exampleSlots();
    QuoteInputs in = exampleInputs();
    if (change == QLatin1String("oh"))
        in.ohMargin.clear();
    else if (change == QLatin1String("profit"))
        in.profitMargin.clear();
    else if (change == QLatin1String("sundry 0"))
        in.sundryAmount[0] = QStringLiteral("0");
    else if (change == QLatin1String("sundry 110"))
        in.sundryAmount[1] = QStringLiteral("110");
    else if (change == QLatin1String("margin"))
        in.labourMargin.clear();
    else if (change == QLatin1String("litres"))
        in.litres[0].clear();
    else if (change == QLatin1String("slot"))
        paints[0] = PaintSlot();

    const QuoteAddOn a = quoteAddOn(paints, in, 10);
    QCOMPARE(a.paintTotal, ptot);
    QCOMPARE(a.labourTotal, ltot);
    QCOMPARE(a.inputCost, jobCost);
    QCOMPARE(a.subTotal, subTot);
    QCOMPARE(a.quotation, quotation);
    QCOMPARE(a.profit.value_or(QStringLiteral("-")), profit);
    QCOMPARE(a.figures.subTotal, subTotal);
    QCOMPARE(a.figures.quote, quote);
    // The GST parts are checked only on the unchanged example: 5 cans × 5.00 = 25, and 10% of 400
    // = 40.
    if (change.isEmpty()) {
        QCOMPARE(a.figures.paintGst, 25.0);
        QCOMPARE(a.figures.labourGst, 40.0);
        QCOMPARE(a.figures.profit, 157.0);
    }
    if (change == QLatin1String("sundry 110")) {
        // 110 with GST included holds 10 of GST, the same split that gives 55 its 5 in paintGst.
        QCOMPARE(a.figures.sundry[1], 110.0);
        QCOMPARE(a.figures.sundryGst[1], 10.0);
    }
}

void TestTradeCalc::addOnRefusesWhatIsNoNumber_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    // An empty size fails as an empty number, while a size of 0 gets its own message naming the
    // slot, counted from one. The other messages quote the text as it was typed.
    QTest::newRow("no size") << "size" << "'' is not a valid floating point value";
    QTest::newRow("size 0") << "size 0"
                            << "The paint of slot 1 has a size of 0: give its container size "
                               "on the Paint page.";
    QTest::newRow("litres") << "litres" << "'2o' is not a valid floating point value";
    QTest::newRow("hours") << "hours" << "'ten' is not a valid floating point value";
    QTest::newRow("sundry") << "sundry" << "'$20' is not a valid floating point value";
}

void TestTradeCalc::addOnRefusesWhatIsNoNumber()
{
    QFETCH(QString, box);
    QFETCH(QString, message);
    PaintSlots paints = exampleSlots();
    QuoteInputs in = exampleInputs();
    if (box == QLatin1String("size"))
        paints[0].size.clear();
    else if (box == QLatin1String("size 0"))
        paints[0].size = QStringLiteral("0");
    else if (box == QLatin1String("litres"))
        in.litres[0] = QStringLiteral("2o");
    else if (box == QLatin1String("hours"))
        in.hours = QStringLiteral("ten");
    else
        in.sundryAmount[0] = QStringLiteral("$20");
    // QFAIL runs only if quoteAddOn returns normally; an exception of any other type is not caught
    // here.
    try {
        quoteAddOn(paints, in, 10);
        QFAIL("no conversion error");
    } catch (const ConversionError &e) {
        QCOMPARE(QString::fromStdString(e.what()), message);
    }
}

void TestTradeCalc::quoteRecordOfExample()
{
    PaintSlots paints = exampleSlots();
    QuoteInputs in = exampleInputs();
    in.sundryName[0] = QStringLiteral("Masking tape");
    in.sundryAmount[0] = QStringLiteral("0"); // no sundry, though its amount is kept
    const QuoteAddOn a = quoteAddOn(paints, in, 10);
    // The fourth argument asks for the labour total to be stored, and the last is the spec text.
    const QuoteRecord r = quoteRecord(paints, in, a.figures, true, QStringLiteral("Wash"));
    // paints 2 to 4 unused: they count as missing paint information
    QCOMPARE(r.missingPaint, 3);
    QCOMPARE(valueOf(r, "QP1").toDouble(), 20.0);
    QCOMPARE(valueOf(r, "Pcode1").toString(), QStringLiteral("D01"));
    QCOMPARE(valueOf(r, "Pcost1").toDouble(), 250.0);
    QCOMPARE(valueOf(r, "Pgst1").toDouble(), 25.0);
    // Pcost2 may be either absent or present without a value.
    QVERIFY(!valueOf(r, "Pcost2").isValid() || valueOf(r, "Pcost2").toString() == "<none>");
    QCOMPARE(valueOf(r, "PaintCost").toDouble(), 275.0);
    QCOMPARE(valueOf(r, "LabHrs").toDouble(), 10.0);
    QCOMPARE(valueOf(r, "LabMargin").toString(), QStringLiteral("10"));
    QCOMPARE(valueOf(r, "LabTot").toDouble(), 440.0);
    QCOMPARE(valueOf(r, "SundryExp1").toString(), QStringLiteral("Masking tape"));
    QCOMPARE(valueOf(r, "SundryCost1").toDouble(), 0.0);
    QVERIFY(!valueOf(r, "SundryCost2").isValid());
    QCOMPARE(valueOf(r, "GstPaid").toDouble(), 65.0);
    QCOMPARE(valueOf(r, "InputCost").toDouble(), 715.0);
    QCOMPARE(valueOf(r, "SubTotal").toDouble(), 786.5);
    QCOMPARE(valueOf(r, "Quote").toDouble(), 944.0);
    QCOMPARE(valueOf(r, "Profit").toDouble(), 157.0);
    QCOMPARE(valueOf(r, "Spec").toString(), QStringLiteral("Wash"));
    const QStringList notes = valueOf(r, "Notes").toString().split(QLatin1Char('\n'));
    // Each sundry gets a GST line even at 0. The lines keep this order: quote, paint, labour,
    // sundries, profit, GST expended.
    QCOMPARE(notes,
             QStringList({"Quoted Price (Incl GST) = $944.00",
                          "Paint Actual Cost (Excluding GST) = $250.00", "Paint GST = $25.00",
                          "Paint Total Cost = $275.00",
                          "Labour Actual Cost (Excluding GST) = $400.00",
                          "Labour GST = $40.00", "Labour Total Cost = $440.00",
                          "Sundry Expense 1 GST = $0.00", "Sundry Expense 2 GST = $0.00",
                          "Profit from Margin = $157.00", "GST Expended = $65.00"}));
    // without a labour total shown the labour total is left empty
    const QuoteRecord bare = quoteRecord(paints, in, a.figures, false, QString());
    // Both fields are still present in the record, but null.
    QVERIFY(!valueOf(bare, "LabTot").isValid());
    QVERIFY(!valueOf(bare, "Spec").isValid());
}

void TestTradeCalc::quoteToTheCent_data()
{
    // The first row has no paints and no hours, and a sundry of 261.35. Its sub total is 261.35 ×
    // 1.1 = 287.485, stored as 287.49, while its quote is 287 and its GST paid is 261.35 / 11 =
    // 23.76.
    QTest::addColumn<QStringList>("paints"); // "litres size cost gst", a slot each
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QStringList>("sundries");
    QTest::addColumn<QString>("oh");
    QTest::addColumn<QString>("profit");
    // PaintCost, LabTot, InputCost, SubTotal, GstPaid, Quote, Profit
    QTest::addColumn<QList<double>>("stored");
    // single precision showed this sub total as 287.48
    QTest::newRow("sub total of 287.485") << QStringList() << "" << QStringList{"261.35", ""}
                                          << "10" << ""
                                          << QList<double>{0, 0, 261.35, 287.49, 23.76, 287, 0};
    // 10.5 hours at the fixed rate of 43 is 451.50, plus 10% gives 496.65. That makes input
    // 771.65, a sub total of 848.815 stored as 848.82, and GST of 25 + 45.15 = 70.15.
    QTest::newRow("labour in cents") << QStringList{"20 4 50.00 5.00"} << "10.5"
                                     << QStringList{"", ""} << "10" << "20"
                                     << QList<double>{275, 496.65, 771.65, 848.82, 70.15, 1019,
                                                      170};
    // Litres that are not whole containers price part cans; for example, 7 litres of a 4 litre can
    // is 1.75 cans. Paint 265.80 plus sundries 15 and 120 gives 400.80, 12.5% overhead gives
    // 450.90, and 17.5% profit gives about 529.81, quoted as 530.
    QTest::newRow("part containers")
        << QStringList{"7 4 33.33 3.33", "13 10 78.50 7.85", "2.5 1 32.50 3.25"} << ""
        << QStringList{"15", "120"} << "12.5" << "17.5"
        << QList<double>{265.80, 0, 400.80, 450.90, 36.44, 530, 79};
}

void TestTradeCalc::quoteToTheCent()
{
    QFETCH(QStringList, paints);
    QFETCH(QString, hours);
    QFETCH(QStringList, sundries);
    QFETCH(QString, oh);
    QFETCH(QString, profit);
    QFETCH(QList<double>, stored);
    PaintSlots picked;
    QuoteInputs in;
    for (int n = 0; n < paints.size(); ++n) {
        const QStringList p = paints.at(n).split(' ');
        picked[n].code = QStringLiteral("P%1").arg(n + 1);
        picked[n].size = p.at(1);
        picked[n].cost = p.at(2);
        picked[n].gst = p.at(3);
        in.litres[n] = p.at(0);
    }
    // Rows with hours set the rate and labour margin as well, since an empty margin leaves labour
    // out, as the addOn margin row shows.
    if (!hours.isEmpty()) {
        in.hours = hours;
        in.rate = QStringLiteral("43");
        in.labourMargin = QStringLiteral("10");
    }
    in.sundryAmount = {sundries.at(0), sundries.at(1)};
    in.ohMargin = oh;
    in.profitMargin = profit;
    const QuoteAddOn a = quoteAddOn(picked, in, 10);
    const QuoteRecord r = quoteRecord(picked, in, a.figures, true, QString());
    auto field = [&r](const QString &name) { return valueOf(r, name).toDouble(); };
    const QStringList names = {"PaintCost", "InputCost", "SubTotal", "GstPaid", "Quote", "Profit"};
    // The stored list puts LabTot second, so it is read here, and names, which lacks it, is taken
    // from its second entry on.
    QList<double> got = {field("PaintCost"), field("LabTot")};
    for (const QString &name : names.mid(1))
        got << field(name);
    QCOMPARE(got, stored);

    // every line of the detailed quote adds up to the total under it, to the cent
    auto cents = [](double v) { return qRound64(v * 100); };
    qint64 paintLines = 0, paintGst = 0;
    // All four slots are summed; an unused one reads as 0, whether its field is null or absent.
    for (int n = 1; n <= 4; ++n) {
        const QString i = QString::number(n);
        paintLines += cents(field("Pcost" + i)) + cents(field("Pgst" + i));
        paintGst += cents(field("Pgst" + i));
        QCOMPARE(field("Pcost" + i), roundHalfAway(field("Pcost" + i), 2));
    }
    QCOMPARE(paintLines, cents(field("PaintCost")));
    QCOMPARE(cents(field("PaintCost")) + cents(field("LabTot")) + cents(field("SundryCost1"))
                 + cents(field("SundryCost2")),
             cents(field("InputCost")));
    // GST paid must equal the paint GST lines plus the labour GST and both sundry GSTs.
    QCOMPARE(paintGst + cents(a.figures.labourGst) + cents(a.figures.sundryGst[0])
                 + cents(a.figures.sundryGst[1]),
             cents(field("GstPaid")));
    // and the notes show what is stored
    const QString notes = valueOf(r, "Notes").toString();
    // The notes format money with formatMoney, so each text must match the stored figure formatted
    // the same way.
    QVERIFY(notes.contains("Quoted Price (Incl GST) = " + formatMoney(field("Quote"))));
    QVERIFY(notes.contains("GST Expended = " + formatMoney(field("GstPaid"))));
}

void TestTradeCalc::jobSummary_data()
{
    QTest::addColumn<QList<JobFigures>>("jobs");
    QTest::addColumn<QStringList>("texts"); // NoJobs, HrsQ, ActHrs, ActLabTot, ActJobNet,
                                            // JobResult, LabTotQuote, QuoteOHM
    QTest::addColumn<QColor>("netColour");
    QTest::addColumn<QColor>("resultColour");
    const JobFigures job = exampleJob();
    // $528 matches 12 hours × 40 with the 10 margin added, and -20.0% is (10 − 12) / 10. $72
    // matches the overhead 786.50 − 715 = 71.50 shown whole. The negative result is red and the
    // positive net blue.
    QTest::newRow("example") << QList<JobFigures>{job}
                             << QStringList{"1.00", "10", "12", "$528", "$50", "-20.0%",
                                            "$440", "$72"}
                             << QColor(Qt::blue) << QColor(Qt::red);
    // Eight hours against ten quoted turns the result to 20.0% and blue, and cuts the labour to
    // $352.
    JobFigures quick = job;
    quick.jobHrs = 8;
    quick.adjust = 0;
    QTest::newRow("quicker, no adjustment")
        << QList<JobFigures>{quick}
        << QStringList{"1.00", "10", "8", "$352", "$246", "20.0%", "$440", "$72"}
        << QColor(Qt::blue) << QColor(Qt::blue);
    // An unpaid job turns the summed net negative, shown in brackets and red; the job count, hours
    // and quoted totals double.
    JobFigures unpaid = job;
    unpaid.recd = 0;
    unpaid.adjust = 0;
    QTest::newRow("two jobs, one unpaid")
        << QList<JobFigures>{job, unpaid}
        << QStringList{"2.00", "20", "24", "$1,056", "($825)", "-20.0%", "$880", "$143"}
        << QColor(Qt::red) << QColor(Qt::red);
    // With no hours quoted the result text is empty and black.
    JobFigures noHours = job;
    noHours.labHrs = 0;
    QTest::newRow("no hours quoted")
        << QList<JobFigures>{noHours}
        << QStringList{"1.00", "0", "12", "$528", "$50", "", "$440", "$72"} << QColor(Qt::blue)
        << QColor(Qt::black);
    // With no jobs every text is zero and the net stays blue.
    QTest::newRow("no jobs") << QList<JobFigures>{}
                             << QStringList{"0.00", "0", "0", "$0", "$0", "", "$0", "$0"}
                             << QColor(Qt::blue) << QColor(Qt::black);
}

void TestTradeCalc::jobSummary()
{
    QFETCH(QList<JobFigures>, jobs);
    QFETCH(QStringList, texts);
    QFETCH(QColor, netColour);
    QFETCH(QColor, resultColour);
    JobSummary s;
    for (const JobFigures &j : jobs)
        s.add(j);
    const JobSummaryTexts t = jobSummaryTexts(s);
    QCOMPARE(QStringList({t.noJobs, t.hrsQ, t.actHrs, t.actLabTot, t.actJobNet, t.jobResult,
                          t.labTotQuote, t.quoteOHM}),
             texts);
    QCOMPARE(t.netColour, netColour);
    QCOMPARE(t.resultColour, resultColour);
}

void TestTradeCalc::jobSummaryRefusesBadMargin()
{
    // A margin with a percent sign is refused when the job is added.
    JobFigures j = exampleJob();
    j.labMargin = QStringLiteral("10%");
    JobSummary s;
    QVERIFY_THROWS_EXCEPTION(ConversionError, s.add(j));
    // an empty margin is none
    j.labMargin = QString();
    // none has an explicit 0 margin, and j, now with an empty margin, must give the same actual
    // labour.
    JobFigures none = exampleJob();
    none.labMargin = QStringLiteral("0");
    JobSummary empty, zero;
    empty.add(j);
    zero.add(none);
    QCOMPARE(empty.actualLabour(), zero.actualLabour());
}

void TestTradeCalc::invoiceLabourGst()
{
    // 440 with 10% GST included holds 440 / 11 = 40.
    QCOMPARE(labourGstIncluded(440, 10), 40.0);
    QCOMPARE(labourGstIncluded(440, 0), 0.0);
    // 40 of labour GST plus the example's 25 of paint GST prints as the quote's GST paid, $65.00.
    QCOMPARE(currencyText(labourGstIncluded(440, 10) + 25, 2), QStringLiteral("$65.00"));
}

QTEST_GUILESS_MAIN(TestTradeCalc)
#include "tst_tradecalc.moc"
