// Runs frame_bench_web beside the site it measures: the site's assets, the page's canvas, and
// window.benchResult once it has printed its figures.
import { fetchAll, fetchSiteList, logLine, siteFile, unpackAssets } from "../site/load.js";

window.benchResult = (async () => {
  const base = "../site/";
  const site = await fetchSiteList(base);
  const packs = await fetchAll(site, site.packs.map((pack) => siteFile(site, pack.name)), { base });
  let figures = null;
  const createBench = (await import("./frame_bench.js")).default;
  const module = await createBench({
    canvas: document.getElementById("canvas"),
    print: (line) => {
      if (line.startsWith("{")) figures = JSON.parse(line);
      else logLine(line);
    },
    printErr: logLine,
    preRun: [(m) => site.packs.forEach((pack, i) => unpackAssets(m.FS, packs[i], pack.assets))],
  });
  module.callMain([]);
  return figures;
})();
