#pragma once
// The quick-service ticket display (frmKitchenDS) without its screen: the business day's open
// quick-service orders of one kitchen, up to ten, each with its lines for the ticket.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace qv::kitchen {

// "1h2m5s": elapsed seconds as the display counts them, never with a sign.
QString FormatElapsed(long long seconds);

// The part of a line's text a ticket shows: at most its first 40 characters, and, when the
// text is longer, ended at the last word that fits whole, so no word is shown cut. A first word
// longer than 40 characters is cut at 40.
QString TicketText(const QString& text);

struct TicketLine {
    QString quantity;   // empty when 0
    QString text;       // indent, "* " for a modifier, then TicketText of the text
    bool thisKitchen{}; // drawn in red
    long lineId = 0;    // the check line drawn
    double storedQty = 0; // its quantity as read, before it was shown
};

struct Ticket {
    long checkId = 0;
    QString checkSerial;
    QDateTime creationTime;
    long ticketNbr = 0;
};

class KitchenDSLogic {
public:
    static constexpr int kBoxesPerPage = 10;

    // The checks of the boxes: quick-service checks of the business day, not void, with a
    // line for the kitchen still to make, the lowest ids first, at most ten. An order taken off
    // ("R") has nothing left to make; one that has again is shown again.
    // Its statement: bind the business day (stored form), the kitchen and the limit.
    static QString TicketsSql();
    std::vector<Ticket> LoadTickets(long kitchenId, const QDate& businessDay) const;
    // The lines of a ticket, each item followed by what belongs to it.
    std::vector<TicketLine> TicketLines(long checkId, long kitchenId, float kitchenLangId) const;
    // The kitchen has the order ready: the lines of that kitchen its ticket showed (`shown`, as
    // TicketLines read them) ready and, once no line of the order waits in any kitchen, the order
    // taken off ("R"), in one transaction. The box makes room for the next order. A line added to
    // the order since the ticket was read, or whose quantity changed since, is not the cook's to
    // mark: it stays to make and `changed` is set; so is it for a line shown that the register
    // moved to another order meanwhile, which waits there unmarked. False, with nothing written, when the write
    // failed.
    static bool ReadyOrder(long checkId, long kitchenId, const std::vector<TicketLine>& shown, bool* changed = nullptr);
};

struct KitchenChoice {
    long id = 0;
    QString name;
};
// The chooser's kitchens: every active one, by name.
std::vector<KitchenChoice> ActiveKitchens();

} // namespace qv::kitchen
