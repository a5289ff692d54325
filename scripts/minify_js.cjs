// Minifies the page's JavaScript for the download (Debian's terser: compressed, local names
// shortened, top-level names and strings left as they are, so the glue's Module members and the
// page's hooks keep their names). Usage: node scripts/minify_js.cjs IN OUT (IN may be OUT).
"use strict";
const fs = require("node:fs");
// Debian keeps its Node packages (terser and what it requires) in /usr/share/nodejs, which this
// Node does not search by itself.
process.env.NODE_PATH = ["/usr/share/nodejs", process.env.NODE_PATH].filter(Boolean).join(":");
require("node:module").Module._initPaths();
const { minify } = require("terser");

const [source, target] = process.argv.slice(2);
minify(fs.readFileSync(source, "utf8"), { compress: true, mangle: true }).then(
  (result) => fs.writeFileSync(target, result.code),
  (error) => {
    console.error(`${source}: ${error.message}`);
    process.exit(1);
  });
