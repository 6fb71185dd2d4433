// Serves a folder on 127.0.0.1 only: node web/serve.mjs DIR [PORT] (PORT 0: any free port). Prints
// the page's address once listening. Used by `./build.sh web-serve` and by the browser tests.
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".json": "application/json", ".webmanifest": "application/manifest+json",
};

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error("outside"), {code: "ENOENT"});
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      const body = await readFile(file);
      response.writeHead(200, {"Content-Type": types[extname(file)] || "application/octet-stream", "Cache-Control": "no-cache"});
      response.end(body);
    } catch (error) {
      response.writeHead(error.code === "ENOENT" ? 404 : 500, {"Content-Type": "text/plain"});
      response.end(error.code === "ENOENT" ? "not found\n" : "error\n");
    }
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done({server, url: `http://127.0.0.1:${server.address().port}/`}));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node web/serve.mjs DIR [PORT]");
    process.exit(2);
  }
  serve(dir, Number(port || 8080)).then(({url}) => console.log(`Velmora is served at ${url} (Ctrl+C stops)`),
    (error) => { console.error(`web/serve.mjs: cannot listen on 127.0.0.1:${port || 8080}: ${error.message}`); process.exit(1); });
}
