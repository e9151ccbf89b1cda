// Reads a BMFont file with one of the npm readers and prints what it gives
// as one line of JSON, so that the editor's tests see the values a
// JavaScript engine gets: node read.js ascii|xml|binary|load FILE
'use strict';
const fs = require('fs');
const [reader, file] = process.argv.slice(2);
const print = (font) => process.stdout.write(JSON.stringify(font) + '\n');
const fail = (error) => {
  process.stderr.write(`${reader} cannot read ${file}: ${error}\n`);
  process.exit(1);
};
try {
  if (reader === 'load') {
    require('load-bmfont')(file, (error, font) => (error ? fail(error) : print(font)));
  } else {
    const parsers = {
      ascii: () => require('parse-bmfont-ascii')(fs.readFileSync(file, 'utf8')),
      xml: () => require('parse-bmfont-xml')(fs.readFileSync(file, 'utf8')),
      binary: () => require('parse-bmfont-binary')(fs.readFileSync(file)),
    };
    if (!parsers[reader]) fail('no such reader');
    print(parsers[reader]());
  }
} catch (error) {
  fail(error);
}
