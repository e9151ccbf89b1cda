# Doxygen input filter: the headers document with plain // comments (the
# contract above a declaration, a note after a member). Doxygen reads only its
# own comment forms, so each // comment becomes one, and the characters that
# Doxygen would take as commands or markup in our prose are escaped.
/^[[:space:]]*\/\/ ?/{
  s/[\\@<>&%]/\\&/g
  s|^([[:space:]]*)//|\1///|
}
/[;,][[:space:]]*\/\/ /{
  h
  s|^.*[;,][[:space:]]*// ||
  s/[\\@<>&%]/\\&/g
  x
  s|^(.*[;,][[:space:]]*)// .*|\1///< |
  G
  s/\n//
}
