# SPDX-License-Identifier: GPL-3.0-or-later
# The German singular and plural of the texts with a count (%n), keyed by the text in the code.
# scripts/update-translation fills tarifwacht_de.ts from this table.
GERMAN_PLURALS = {
    " (noch %n Tage)": (" (noch %n Tag)", " (noch %n Tage)"),
    "%n Einheiten": ("%n Einheit", "%n Einheiten"),
    "Die Verbindung wird in %n Sekunden getrennt.": (
        "Die Verbindung wird in %n Sekunde getrennt.",
        "Die Verbindung wird in %n Sekunden getrennt.",
    ),
}
