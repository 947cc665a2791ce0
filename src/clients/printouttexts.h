#pragma once

#include "reports/contactcard.h"
#include "reports/ownerblock.h"

#include <QString>
#include <QStringList>

#include <array>

namespace Brelvan {

// How the client printouts put a client's fields together: names, address blocks, the
// greeting of a letter; and the business's own lines on envelopes and business cards.

enum class AddressKind { Home, Work };

// Title, first name and surname; without a title the first name and surname.
QString addressee(const ClientRecord &client);
// First name and surname, no title.
QString contactName(const ClientRecord &client);
// The street, then suburb, city and "state   postcode" (or city and that text and an empty
// fourth line when there is no suburb).
std::array<QString, 4> addressBlock(const ClientRecord &client, AddressKind kind);
// Street, suburb, city, state and postcode after single blanks, empty parts keeping theirs.
QString oneLineAddress(const ClientRecord &client, AddressKind kind);
// The home label's third line: suburb, two blanks and city, or the city alone.
QString suburbAndCity(const ClientRecord &client);
// "Dear Sir / Madam," for The Manager, else "Dear " + title + " " + surname + ",".
QString salutation(const ClientRecord &client);

// The business's return block on the client envelopes: company, street, the rest.
std::array<QString, 3> returnBlock(const OwnerDetails &owner);
// The return envelope's five lines: owner, company, postal address, suburb and city,
// state and postcode.
std::array<QString, 5> returnEnvelopeLines(const OwnerDetails &owner);
// A business card's nine lines, top to bottom: company, services, owner name, tax number,
// phones, mobile, e-mail, web, postal address.
std::array<QString, 9> businessCardLines(const OwnerDetails &owner);

} // namespace Brelvan
