#pragma once

#include <QString>
#include <QStringList>

namespace contacts {

// The values of a field that may hold several (phones, e-mails, sites):
// separated by commas or blanks, a value in double quotes keeping its blanks
// and commas, two quotes inside it standing for one. Two commas with nothing
// between them, or one at the end, give an empty value.
QStringList splitValues(const QString& field);

// The numbers of a phone field as they go out to other programs: separated
// by commas or semicolons only, so "+39 06 1234, 555-0100" is two numbers
// with their blanks kept. Each is trimmed and loses the double quotes an
// import put around it; empty ones are left out.
QStringList splitNumbers(const QString& field);

// The addresses an e-mail field offers, one entry each: the field's values
// as splitValues() gives them, where a ";" with blanks around it still joins
// the recipients of one mail ("a@b.it; c@d.it" is one entry "a@b.it;c@d.it").
QStringList mailValues(const QString& field);

// What the desktop is handed for one e-mail value: "mailto:" and the value's
// addresses, each trimmed and separated by ";", for any value with an "@"
// in it; any other value as openTarget() hands it.
QString mailTarget(const QString& value);

// What the desktop is handed for a text of a contact: a text with a scheme
// ("http:", "mailto:", "callto:", ...) as it stands; an e-mail address, or
// several joined by ";", with "mailto:" before it; a web address written
// without its scheme ("www...") with "http://"; anything else (a file or
// folder path) as it stands.
QString openTarget(const QString& text);

// The map search for an address: its lines joined with one blank after
// each. Every character that would end the query or start a fragment is
// percent-encoded, so that "Via Roma 1 #4 & Co" arrives whole. Empty for an
// empty address.
QString mapSearchUrl(const QString& address);

// The web search for a name: its first 50 characters, blanks as "+", the
// rest percent-encoded.
QString webSearchUrl(const QString& name);

// The card's title: the name followed by three blanks, cut to 26 characters
// and "..." when that is longer than 29.
QString cardTitle(const QString& name);

} // namespace contacts
