// The bytes of a file of the site, for the page and for the engine's
// worker alike (a gallery scene's file, the gallery's index). A file that
// does not come throws NotFetched with the words the page shows.
'use strict';

// A file of the site that did not come: its message's words.
class NotFetched extends Error {}

// `what` names the file in the message.
async function fetchBytes(path, what) {
  let response;
  try {
    response = await fetch(path);
    if (response.ok) return new Uint8Array(await response.arrayBuffer());
  } catch (error) {
    throw new NotFetched(`Cannot load ${what}: the network is not reachable`);
  }
  throw new NotFetched(`Cannot load ${what}: the server answered ${response.status}` +
    (response.statusText ? ` ${response.statusText}` : ''));
}
