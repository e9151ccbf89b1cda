# Doxygen input filter: the headers document with plain // comments (the
# contract above a declaration, a note after a member). Doxygen reads only its
# own comment forms, so each // comment becomes one: /// above, ///< after a
# member. Outside double quotes, the characters that Doxygen would take as
# commands are escaped; Doxygen shows quoted text as it stands.
function escaped(text,    out, i, c, quoted) {
  out = ""
  quoted = 0
  for (i = 1; i <= length(text); i++) {
    c = substr(text, i, 1)
    if (c == "\\" && i < length(text)) {
      i++
      if (quoted) out = out c substr(text, i, 1)
      else out = out "\\\\" (substr(text, i, 1) ~ /["@&%\\]/ ? "\\" : "") substr(text, i, 1)
    } else {
      if (c == "\"") quoted = !quoted
      else if (!quoted && c ~ /[@&%]/) out = out "\\"
      out = out c
    }
  }
  # A range such as "0 .. 1" would end the brief sentence at its first dot.
  gsub(/\.\. /, "..\&nbsp;", out)
  return out
}

match($0, /^[ \t]*\/\/ ?/) {
  print substr($0, 1, RLENGTH - (substr($0, RLENGTH, 1) == " ")) "/ " escaped(substr($0, RLENGTH + 1))
  next
}
match($0, /[;,][ \t]*\/\/ /) {
  print substr($0, 1, RSTART + RLENGTH - 2) "/< " escaped(substr($0, RSTART + RLENGTH))
  next
}
{ print }
